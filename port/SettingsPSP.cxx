#include "SettingsPSP.hxx"

// "accurate" and "pspoverclock" have no default, so they land in the external array.
SettingsPSP::SettingsPSP(OSystem& osystem) : Settings(osystem) {
  setBool("accurate", false);
  setInt("zoom", 1);
  setBool("sound", true);
  setBool("pspoverclock", false);
  setBool("joymouse", true);
}

SettingsPSP::~SettingsPSP() = default;
