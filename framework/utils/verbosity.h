/*
 * Defines the log filter levels and pairs each with its text for lookups by name.
 */
#pragma once

#include "platform/core/enum_names.h"

namespace moxwork::utils {

// Filter for ordinary log messages.
enum class Verbosity : int { None = 0, Verbose = 1, Normal = 2, ErrorsAndWarnings = 3, Errors = 4 };

}  // namespace moxwork::utils

// A level added to the enumeration needs its own entry here to be found by name.
QUARROW_ENUM_NAMES(moxwork::utils::Verbosity, {moxwork::utils::Verbosity::None, "None"},
                   {moxwork::utils::Verbosity::Verbose, "Verbose"},
                   {moxwork::utils::Verbosity::Normal, "Normal"},
                   {moxwork::utils::Verbosity::ErrorsAndWarnings, "ErrorsAndWarnings"},
                   {moxwork::utils::Verbosity::Errors, "Errors"})
