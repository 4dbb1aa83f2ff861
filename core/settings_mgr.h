#pragma once
// The player's settings record: sound, music and vibration switches, and the
// way amounts are written (letter units, or scientific notation as an option).
#include "core/save_keys.h"
#include "core/singleton.h"

namespace game {

class SettingsMgr : public Singleton<SettingsMgr> {
 public:
  void Init();
  bool OpenSound() const { return m_openSound; }
  void SetOpenSound(bool v);
  bool OpenMusic() const { return m_openMusic; }
  void SetOpenMusic(bool v);
  bool OpenVibrate() const { return m_openVibrate; }
  void SetOpenVibrate(bool v);
  bool ScientificNotation() const { return m_scientific; }
  // Stores the choice and, when it changed, sends NotationChange so every
  // amount already on screen is written again.
  void SetScientificNotation(bool v);

 private:
  bool m_openSound = true;
  bool m_openMusic = true;
  bool m_openVibrate = true;
  bool m_scientific = false;
};

// The player's grade counter; nothing in the game raises it yet.
class GradeMgr : public Singleton<GradeMgr> {
 public:
  void Init();
  int32_t CurGrade() const { return m_curGrade; }
  // Stores the grade and sends GradeChange (change, new grade).
  void SetCurGrade(int32_t v);

 private:
  int32_t m_curGrade = 1;
};

}  // namespace game
