#ifndef RUNNERSERVICES_HXX
#define RUNNERSERVICES_HXX

#include <memory>

#include "EventHandler.hxx"
#include "HeadlessRun.hxx"
#include "PropsSet.hxx"
#include "RunnerOptions.hxx"
#include "SettingsPSP.hxx"

// The hub and its services for one run, built in the program's start-up order. Every --set is
// applied before the event handler is built, since it reads its settings only then.
class RunnerServices {
public:
  explicit RunnerServices(const RunnerOptions& options);

  HeadlessRun& hub() { return myHub; }
  Settings& settings() { return mySettings; }
  EventHandler& eventHandler() { return *myEventHandler; }

  // The user's game records, from the file the setting "pro" names or else the home's. False
  // (with an "ERROR: " line) when a named file cannot be read.
  bool loadRecords();

private:
  HeadlessRun myHub;
  SettingsPSP mySettings;
  std::unique_ptr<EventHandler> myEventHandler;
  PropertiesSet myPropertiesSet;
};

#endif
