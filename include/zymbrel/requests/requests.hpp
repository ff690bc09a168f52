// Group requests: groups built from request texts, request lines and database entries, changes
// of setting, the standard setting of a group's type, and the multiplicity of a position.
#pragma once

#include <zymbrel/requests/change_setting.hpp>
#include <zymbrel/requests/database_request.hpp>
#include <zymbrel/requests/position_multiplicity.hpp>
#include <zymbrel/requests/request_line.hpp>
#include <zymbrel/requests/spacegroup_request.hpp>
#include <zymbrel/requests/standard_setting.hpp>
#include <zymbrel/requests/symbol_conversions.hpp>
