#pragma once
// Windows for the window manager's tests: each records its hooks, in order,
// as "<window>:<hook>", and whether the ad layer had heard "func_open" by
// the time OnOpen ran. Their templates live in a test content folder made
// from the shipped UI content plus one template per probe.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "ui/base_window_wrapper.h"

namespace uitest {

struct ProbeLog {
  std::vector<std::string> events;
  eng::LogCapture* capture = nullptr;
  bool funcOpenBeforeOnOpen = false;
};
ProbeLog& Probes();

template <class Self>
class Probe : public game::BaseWindowWrapper<Self> {
 public:
  void OnPreOpen() override { Record("PreOpen"); }
  void InitMsg() override { Record("InitMsg"); }
  void OnOpen() override {
    Record("Open");
    if (ProbeLog& log = Probes(); log.capture)
      log.funcOpenBeforeOnOpen = log.capture->ContainsSubstring(eng::LogLevel::Info, "广告场景:func_open");
  }
  void OnPreClose() override { Record("PreClose"); }
  void ClearMsg() override { Record("ClearMsg"); }
  void OnClose() override { Record("Close"); }

 private:
  void Record(const char* hook) { Probes().events.push_back(this->WindowName() + ":" + hook); }
};

class ProbeA : public Probe<ProbeA> {};
class ProbeB : public Probe<ProbeB> {};
class ProbeC : public Probe<ProbeC> {};
class ProbeD : public Probe<ProbeD> {};

// Registers the probes and returns the test content root (made once).
std::filesystem::path ProbeContentRoot();

}  // namespace uitest
