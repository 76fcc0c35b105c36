/*
 * Ties a controller to its jack and to an event table that must outlive it.
 */
#include "Control.hxx"

Controller::Controller(Jack jack, const Event& event, Type type)
    : myJackSide(jack), myEvent(event), myKind(type) {}
