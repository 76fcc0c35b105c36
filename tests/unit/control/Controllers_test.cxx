/*
 * Tests the controllers through the events they read: a test makes an Event, builds a controller
 * on one jack over it, sets events and reads the pins back. A digital pin reads true when idle and
 * false when pulled low, while an analog pin gives a resistance. The controllers see values set
 * after they were built, so the Event is declared first and outlives them. Driving and Keyboard
 * also carry state of their own, moved by Pin1 reads and by pin writes, so the order of calls
 * matters in their tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Booster.hxx"
#include "Driving.hxx"
#include "Event.hxx"
#include "Joystick.hxx"
#include "Keyboard.hxx"
#include "Paddles.hxx"

namespace {

constexpr Int32 kMax = Controller::maximumResistance;
constexpr Controller::Jack kJacks[] = {Controller::LeftJack, Controller::RightJack};
constexpr Controller::DigitalPin kDigitalPins[] = {
    Controller::Pin1, Controller::Pin2, Controller::Pin3, Controller::Pin4, Controller::Pin6};

// Ties one pin to the event that pulls it low on each jack.
struct PinEvent {
  Controller::DigitalPin pin;
  Event::Type left, right;
};

constexpr PinEvent kStickPins[] = {
    {Controller::Pin1, Event::LeftJoyUp, Event::RightJoyUp},
    {Controller::Pin2, Event::LeftJoyDown, Event::RightJoyDown},
    {Controller::Pin3, Event::LeftJoyLeft, Event::RightJoyLeft},
    {Controller::Pin4, Event::LeftJoyRight, Event::RightJoyRight},
    {Controller::Pin6, Event::LeftJoyFire, Event::RightJoyFire},
};

// Each stick event pulls exactly its own pin low on its own jack; any non-zero value counts.
template <class Stick> void checkStickPins() {
  for (Controller::Jack jack : kJacks) {
    for (const PinEvent& row : kStickPins) {
      // A fresh Event for each row, because nothing here clears the previous row's event and it
      // would keep its pin low.
      Event event(nullptr);
      Stick stick(jack, event);
      // Shares the Event with the first stick, so its pins stay high only if events are matched by
      // jack as well as by direction.
      Stick other(jack == Controller::LeftJack ? Controller::RightJack : Controller::LeftJack,
                  event);
      event.set(jack == Controller::LeftJack ? row.left : row.right, 2);
      for (Controller::DigitalPin pin : kDigitalPins) {
        // The comparison is itself the expected level: for the Pin3 row, Pin3 must read false and
        // the other four pins true.
        EXPECT_EQ(stick.readDigital(pin), pin != row.pin) << "jack " << jack << " pin " << pin;
        EXPECT_TRUE(other.readDigital(pin));
      }
    }
  }
}

TEST(Joystick, IdleReadsHighEverywhere) {
  Event event(nullptr);
  Joystick stick(Controller::LeftJack, event);
  for (Controller::DigitalPin pin : kDigitalPins)
    EXPECT_TRUE(stick.readDigital(pin));
  EXPECT_EQ(stick.readAnalog(Controller::Pin5), kMax);
  EXPECT_EQ(stick.readAnalog(Controller::Pin9), kMax);
  EXPECT_EQ(stick.type(), Controller::Type::Joystick);
}

TEST(Joystick, EachEventPullsItsPinLow) {
  checkStickPins<Joystick>();
}

TEST(BoosterGrip, DigitalPinsAreTheJoysticks) {
  checkStickPins<BoosterGrip>();
}

TEST(BoosterGrip, ButtonsShortTheirAnalogPins) {
  struct Case {
    Controller::Jack jack;
    Event::Type pressed;
    // Expected resistances: 0 for a pressed button, kMax for an open one. The rows that press the
    // other jack's button expect kMax on both pins.
    Int32 pin9, pin5;
  } cases[] = {
      {Controller::LeftJack, Event::NoEvent, kMax, kMax},
      {Controller::LeftJack, Event::LeftGripTrigger, 0, kMax},
      {Controller::LeftJack, Event::LeftGripBooster, kMax, 0},
      {Controller::LeftJack, Event::RightGripTrigger, kMax, kMax},
      {Controller::RightJack, Event::RightGripTrigger, 0, kMax},
      {Controller::RightJack, Event::RightGripBooster, kMax, 0},
      {Controller::RightJack, Event::LeftGripBooster, kMax, kMax},
  };
  for (const Case& c : cases) {
    Event event(nullptr);
    BoosterGrip grip(c.jack, event);
    if (c.pressed != Event::NoEvent) event.set(c.pressed, 1);
    EXPECT_EQ(grip.readAnalog(Controller::Pin9), c.pin9) << c.pressed;
    EXPECT_EQ(grip.readAnalog(Controller::Pin5), c.pin5) << c.pressed;
  }
}

TEST(Paddles, PositionsAndButtonsPerJack) {
  struct Case {
    Controller::Jack jack;
    // The event behind each pin: the jack's first paddle uses Pin9 and Pin4, its second Pin5 and
    // Pin3.
    Event::Type pin9, pin5, pin4, pin3;
  } cases[] = {
      {Controller::LeftJack, Event::Paddle0Resistance, Event::Paddle1Resistance, Event::Paddle0Fire,
       Event::Paddle1Fire},
      {Controller::RightJack, Event::Paddle2Resistance, Event::Paddle3Resistance,
       Event::Paddle2Fire, Event::Paddle3Fire},
  };
  for (const Case& c : cases) {
    Event event(nullptr);
    Paddles paddles(c.jack, event);
    // Two different values, so swapped paddles would show. Both must come back unscaled.
    event.set(c.pin9, 123456);
    event.set(c.pin5, 654321);
    EXPECT_EQ(paddles.readAnalog(Controller::Pin9), 123456);
    EXPECT_EQ(paddles.readAnalog(Controller::Pin5), 654321);
    for (Controller::DigitalPin pin : kDigitalPins)
      EXPECT_TRUE(paddles.readDigital(pin));
    event.set(c.pin4, 1);
    EXPECT_FALSE(paddles.readDigital(Controller::Pin4));
    EXPECT_TRUE(paddles.readDigital(Controller::Pin3));
    // Releasing the first button before pressing the second shows that the pins follow the events
    // and do not latch.
    event.set(c.pin4, 0);
    event.set(c.pin3, 1);
    EXPECT_TRUE(paddles.readDigital(Controller::Pin4));
    EXPECT_FALSE(paddles.readDigital(Controller::Pin3));
    EXPECT_TRUE(paddles.readDigital(Controller::Pin6));
  }
}

// The 2-bit code on Pin1 (bit 0) and Pin2 (bit 1), read after one more Pin1 read.
int readCode(Driving& wheel) {
  // Pin1 is read in a statement of its own because that read can advance the wheel, and the
  // operands of | have no fixed order of evaluation. Pin1 low with Pin2 high gives code 2.
  const int low = wheel.readDigital(Controller::Pin1) ? 1 : 0;
  return low | (wheel.readDigital(Controller::Pin2) ? 2 : 0);
}

TEST(Driving, RotationStepsEveryTwentyReadsOfPin1) {
  struct Case {
    Controller::Jack jack;
    Event::Type held;
    Event::Type alsoHeld;
    // Codes in the order they appear. Neighbours differ in one bit, and B walks A's cycle
    // backwards; with both events held, B wins.
    int codes[4];
  } cases[] = {
      {Controller::LeftJack, Event::LeftWheelRotateA, Event::NoEvent, {3, 1, 0, 2}},
      {Controller::LeftJack, Event::LeftWheelRotateB, Event::NoEvent, {3, 2, 0, 1}},
      {Controller::LeftJack, Event::LeftWheelRotateB, Event::LeftWheelRotateA, {3, 2, 0, 1}},
      {Controller::RightJack, Event::RightWheelRotateA, Event::NoEvent, {3, 1, 0, 2}},
  };
  for (const Case& c : cases) {
    Event event(nullptr);
    Driving wheel(c.jack, event);
    event.set(c.held, 1);
    if (c.alsoHeld != Event::NoEvent) event.set(c.alsoHeld, 1);
    // The step falls on the twentieth read itself: reads 1 to 19 expect codes[0], reads 20 to 39
    // codes[1], and read 80 is back at codes[0]. Ending at 199 covers two full cycles and half of
    // a third.
    for (int read = 1; read < 200; ++read)
      EXPECT_EQ(readCode(wheel), c.codes[(read / 20) % 4]) << "read " << read;
  }
}

TEST(Driving, Pin2ReadsDoNotAdvance) {
  Event event(nullptr);
  Driving wheel(Controller::LeftJack, event);
  event.set(Event::LeftWheelRotateA, 1);
  // Stops one read short of a step, so if Pin2 reads counted too, the next loop would leave code 3
  // and see Pin2 go low.
  for (int i = 0; i < 19; ++i)
    wheel.readDigital(Controller::Pin1);
  for (int i = 0; i < 100; ++i)
    EXPECT_TRUE(wheel.readDigital(Controller::Pin2)); // code 3
  wheel.readDigital(Controller::Pin1);                // read 20: code 1
  EXPECT_FALSE(wheel.readDigital(Controller::Pin2));
}

TEST(Driving, CodeEventAndFire) {
  for (Controller::Jack jack : kJacks) {
    Event event(nullptr);
    Driving wheel(jack, event);
    const bool left = jack == Controller::LeftJack;
    for (int code = 0; code < 4; ++code) {
      event.set(left ? Event::LeftWheelCode : Event::RightWheelCode, code);
      // With no rotate event set, the pins must show the code event's value at once, without
      // twenty reads: for 2, Pin1 is low and Pin2 high.
      EXPECT_EQ(readCode(wheel), code);
    }
    EXPECT_TRUE(wheel.readDigital(Controller::Pin6));
    event.set(left ? Event::LeftWheelFire : Event::RightWheelFire, 1);
    EXPECT_FALSE(wheel.readDigital(Controller::Pin6));
    EXPECT_TRUE(wheel.readDigital(Controller::Pin3));
    EXPECT_TRUE(wheel.readDigital(Controller::Pin4));
    EXPECT_EQ(wheel.readAnalog(Controller::Pin9), kMax);
  }
}

// Drives the four row pins from a 4-bit mask (bit n = level of pin n + 1).
void driveRows(Keyboard& pad, int levels) {
  // The cast relies on Pin1 to Pin4 having the values 0 to 3. The mask 0b1101 writes Pin2 low and
  // the other three high.
  for (int pin = 0; pin < 4; ++pin)
    pad.writeDigital(static_cast<Controller::DigitalPin>(pin), (levels >> pin) & 1);
}

TEST(Keyboard, SelectedRowShowsItsThreeKeys) {
  struct Case {
    int levels; // pin levels written to Pin1..Pin4
    int row;    // expected selected row, -1 for none
  } cases[] = {
      {0b1110, 0}, {0b1101, 1}, {0b1011, 2},
      {0b0111, 3}, {0b1010, 0}, // rows 0 and 2 low: the first one wins
      {0b0000, 0}, {0b0011, 2}, {0b1111, -1},
  };
  for (Controller::Jack jack : kJacks) {
    // Adding a key number to the base needs each jack's twelve keypad events to be consecutive,
    // row by row.
    const int base = jack == Controller::LeftJack ? Event::LeftKeypad1 : Event::RightKeypad1;
    for (const Case& c : cases) {
      for (int key = 0; key < 12; ++key) {
        Event event(nullptr);
        Keyboard pad(jack, event);
        driveRows(pad, c.levels);
        event.set(static_cast<Event::Type>(base + key), 1);
        // Key 7 is on row 2, column 1, so with levels 0b1011 Pin5 reads the maximum, Pin9 reads 0
        // and Pin6 stays high.
        const bool onRow = key / 3 == c.row;
        const int column = key % 3;
        // A pressed key on the selected row reads the maximum; with no row both pins do.
        const auto analog = [&](int keyColumn) {
          return c.row < 0 || (onRow && column == keyColumn) ? kMax : 0;
        };
        EXPECT_EQ(pad.readAnalog(Controller::Pin9), analog(0))
            << "levels " << c.levels << " key " << key;
        EXPECT_EQ(pad.readAnalog(Controller::Pin5), analog(1));
        // The third column has the opposite sense: a pressed key pulls Pin6 low. With no row
        // selected onRow is false for every key, so Pin6 stays high.
        EXPECT_EQ(pad.readDigital(Controller::Pin6), !(onRow && column == 2));
        // The row pins read high even after being written low; the written levels are not read
        // back.
        for (int pin = 0; pin < 4; ++pin)
          EXPECT_TRUE(pad.readDigital(static_cast<Controller::DigitalPin>(pin)));
      }
    }
  }
}

TEST(Keyboard, StartsWithAllRowsSelectedAndIgnoresPin6Writes) {
  Event event(nullptr);
  Keyboard pad(Controller::LeftJack, event);
  event.set(Event::LeftKeypad1, 1);
  EXPECT_EQ(pad.readAnalog(Controller::Pin9), kMax); // row 0 selected at power-on
  driveRows(pad, 0b1111);
  // Had this write selected a row, Pin5 would read 0 below, as no key of the second column is
  // held.
  pad.writeDigital(Controller::Pin6, false);
  EXPECT_EQ(pad.readAnalog(Controller::Pin9), kMax); // no row: maximum whatever is pressed
  EXPECT_EQ(pad.readAnalog(Controller::Pin5), kMax);
  // With the key released a selected row would give 0 on Pin9, so the maximum that follows can
  // only come from having no row.
  event.set(Event::LeftKeypad1, 0);
  EXPECT_EQ(pad.readAnalog(Controller::Pin9), kMax);
}

} // namespace
