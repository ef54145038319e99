#pragma once

#include "engine/growth.h"
