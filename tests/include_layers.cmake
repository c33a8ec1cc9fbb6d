# Fails when an include breaks the layers written in docs/layers.md: src/platform including the
# game or the programs, src/game including SDL, SQLite, curl, cairo or pango, or a folder of
# src/game including one above it (apart from the includes docs/layers.md allows by name).
#
#   cmake -DSOURCE_DIR=<repository> -P tests/include_layers.cmake
#
# Plain CMake, so that the check needs nothing beyond what builds the game.

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "give the repository with -DSOURCE_DIR=<folder>")
endif()
set(layers_doc "${SOURCE_DIR}/docs/layers.md")
if(NOT EXISTS "${layers_doc}")
  message(FATAL_ERROR "${layers_doc} is missing; it holds the order this check enforces")
endif()

file(STRINGS "${layers_doc}" order_lines REGEX "^    layers:")
list(LENGTH order_lines order_count)
if(NOT order_count EQUAL 1)
  message(FATAL_ERROR "${layers_doc} must hold exactly one line '    layers: <folders, lowest "
                      "first>'; it holds ${order_count}")
endif()
string(REGEX REPLACE "^    layers:[ ]*" "" order "${order_lines}")
string(REGEX REPLACE "[ ]+" ";" order "${order}")

set(allowed "")
file(STRINGS "${layers_doc}" allowed_lines REGEX "^    allowed:")
foreach(line IN LISTS allowed_lines)
  string(REGEX REPLACE "^    allowed:[ ]*" "" pair "${line}")
  string(REGEX REPLACE "[ ]*->[ ]*" "->" pair "${pair}")
  list(APPEND allowed "${pair}")
endforeach()

set(faults "")
macro(fault)
  string(CONCAT fault_text ${ARGN})
  list(APPEND faults "${fault_text}")
endmacro()
set(used_allowances "")
set(include_line "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")

file(GLOB_RECURSE platform_files RELATIVE "${SOURCE_DIR}/src"
     "${SOURCE_DIR}/src/platform/*.h" "${SOURCE_DIR}/src/platform/*.cpp")
foreach(file IN LISTS platform_files)
  file(STRINGS "${SOURCE_DIR}/src/${file}" includes REGEX "${include_line}")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "${include_line}.*" "\\1" header "${line}")
    if(header MATCHES "^(game|app|runtime)/")
      fault("src/${file} includes ${header}: the platform knows nothing of the game")
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE game_files RELATIVE "${SOURCE_DIR}/src"
     "${SOURCE_DIR}/src/game/*.h" "${SOURCE_DIR}/src/game/*.cpp")
foreach(file IN LISTS game_files)
  string(REGEX REPLACE "^game/([^/]+)/.*" "\\1" folder "${file}")
  list(FIND order "${folder}" folder_rank)
  if(folder_rank EQUAL -1)
    fault("src/${file}: the folder '${folder}' has no place in the layers of "
                       "docs/layers.md: add it there")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/src/${file}" includes REGEX "${include_line}")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "${include_line}.*" "\\1" header "${line}")
    if(header MATCHES "^(SDL|sqlite3|curl/|cairo|pango)")
      fault("src/${file} includes <${header}>: the game reaches the window, the pictures, the "
                         "store and the network through src/platform only")
    elseif(header MATCHES "^(app|runtime)/")
      fault("src/${file} includes ${header}: the game knows nothing of the programs or of how "
                         "they put a run together")
    elseif(header MATCHES "^game/([^/]+)/")
      string(REGEX REPLACE "^game/([^/]+)/.*" "\\1" target "${header}")
      list(FIND order "${target}" target_rank)
      if(target_rank GREATER folder_rank)
        list(FIND allowed "${file}->${header}" allowance)
        if(allowance EQUAL -1)
          fault("src/${file} includes ${header}: '${folder}' sits below "
                             "'${target}' in docs/layers.md: reach the machine through "
                             "MachineSurface, or move what both need down a layer")
        else()
          list(APPEND used_allowances "${file}->${header}")
        endif()
      elseif(target_rank EQUAL -1)
        fault("src/${file} includes ${header}: the folder '${target}' has no "
                           "place in the layers of docs/layers.md")
      endif()
    endif()
  endforeach()
endforeach()

# An allowance nothing needs any more is taken out, so the list never hides a new include.
foreach(pair IN LISTS allowed)
  list(FIND used_allowances "${pair}" used)
  if(used EQUAL -1)
    fault("docs/layers.md allows '${pair}', which no file includes any more: "
                       "take the line out")
  endif()
endforeach()

list(LENGTH game_files game_count)
if(game_count EQUAL 0)
  fault("no source files under ${SOURCE_DIR}/src/game: is SOURCE_DIR right?")
endif()

if(faults)
  list(LENGTH faults fault_count)
  string(REPLACE ";" "\n  " listed "${faults}")
  message(FATAL_ERROR "${fault_count} include(s) break the layers:\n  ${listed}")
endif()
string(REPLACE ";" " " order "${order}")
message(STATUS "includes keep the layers: ${order}")
