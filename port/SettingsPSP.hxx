#ifndef SETTINGS_PSP_HXX
#define SETTINGS_PSP_HXX

#include "Settings.hxx"

// The handheld's option store: the core's defaults with the platform's overrides.
class SettingsPSP : public Settings {
public:
  explicit SettingsPSP(OSystem& osystem);
  ~SettingsPSP() override;
};

#endif
