#ifndef NULLDEVICE_HXX
#define NULLDEVICE_HXX

#include "Device.hxx"

// Owner of every page nobody claims: reports each access on the error stream, reads give 0.
class NullDevice : public Device {
public:
  const char* name() const override { return "NULL"; }
  void reset() override {}
  void install(System& system) override { mySystem = &system; }
  bool save(Serializer&) override { return true; }
  bool load(Deserializer&) override { return true; }
  uInt8 peek(uInt16 address) override;
  void poke(uInt16 address, uInt8 value) override;
};

#endif
