/*
 * Passes when registering all the service modules does not throw.
 */
#include "webservices/ServiceModules.h"

#include <gtest/gtest.h>

TEST(Smoke, Loads) { korva::ws::initializeServiceModules(); }
