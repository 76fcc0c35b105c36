/*
 * Builds one run's services around a shared hub and then loads the game records into the set
 * attached to it.
 */
#include "RunnerServices.hxx"

RunnerServices::RunnerServices(const RunnerOptions& options)
    : myHub(options), mySettings(myHub), myPropertiesSet(&myHub) {
  myHub.create();
  for (const auto& [key, value] : options.settings)
    mySettings.setString(key, value);
  myEventHandler = std::make_unique<EventHandler>(myHub);
  myHub.attach(&myPropertiesSet);
}

bool RunnerServices::loadRecords() {
  const std::string named = mySettings.getString("pro");
  // Without a name, the home's result is dropped.
  if (!named.empty()) return myPropertiesSet.load(named, false);
  // The home's file need not exist yet.
  myPropertiesSet.load(myHub.userPropsPath(), true);
  return true;
}
