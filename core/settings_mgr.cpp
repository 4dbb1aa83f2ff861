/*
 * Init loads the saved values into fields; setters update the field and the save before sending
 * any message, so handlers read the new value.
 */
#include "core/settings_mgr.h"

#include "core/local_save.h"
#include "core/send.h"

namespace game {

void SettingsMgr::Init() {
  m_openSound = LocalSave::Get(keys::OpenSound);
  m_openMusic = LocalSave::Get(keys::OpenMusic);
  m_openVibrate = LocalSave::Get(keys::OpenVibrate);
  m_scientific = LocalSave::Get(keys::ScientificNotation);
}

void SettingsMgr::SetOpenSound(bool v) {
  m_openSound = v;
  LocalSave::Set(keys::OpenSound, v);
}

void SettingsMgr::SetOpenMusic(bool v) {
  m_openMusic = v;
  LocalSave::Set(keys::OpenMusic, v);
}

void SettingsMgr::SetOpenVibrate(bool v) {
  m_openVibrate = v;
  LocalSave::Set(keys::OpenVibrate, v);
}

void SettingsMgr::SetScientificNotation(bool v) {
  // Compared before the assignment below, after which the two would always be equal.
  const bool changed = v != m_scientific;
  m_scientific = v;
  LocalSave::Set(keys::ScientificNotation, v);
  if (changed) Send::SendMsg(SendType::NotationChange, {v});
}

void GradeMgr::Init() { m_curGrade = LocalSave::Get(keys::Grade); }

void GradeMgr::SetCurGrade(int32_t v) {
  // Also needs the old grade: going from 1 to 3 sends {2, 3}, and setting 3 again still sends {0,
  // 3}.
  int32_t change = v - m_curGrade;
  m_curGrade = v;
  LocalSave::Set(keys::Grade, v);
  Send::SendMsg(SendType::GradeChange, {change, v});
}

}  // namespace game
