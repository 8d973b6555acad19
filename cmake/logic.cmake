# The program's logic that needs nothing but QtCore: text, number and date
# helpers, Base64, the built-in data and lookups, score values, the proxy
# address, kick-off times and the schedule's matches, the statistics
# computation and table, and the readers of the downloaded pages. It links no
# widgets, so the program's tests and the fuzz targets (fuzz/CMakeLists.txt)
# build the same library from this one list, and tools/check_includes.py
# holds these files to QtCore and each other.
set(BRISKO_LOGIC_SOURCES
  framework/base64.cpp framework/base64.h
  framework/date.cpp framework/date.h
  framework/text.cpp framework/text.h
  core/builtin_data.cpp core/builtin_data.h
  core/lookups.cpp core/lookups.h
  core/proxy_address.cpp core/proxy_address.h
  core/scores.cpp core/scores.h
  schedule/kickoff_time.cpp schedule/kickoff_time.h
  schedule/schedule_list.cpp schedule/schedule_list.h
  statistics/computation.cpp statistics/computation.h
  statistics/table.cpp statistics/table.h
  online/online_database.cpp online/online_database.h
  online/time_zone_page.cpp online/time_zone_page.h)

# brisko_logic_library(NAME ROOT): the library NAME from the sources under
# ROOT, the repository's top folder.
function(brisko_logic_library name root)
  list(TRANSFORM BRISKO_LOGIC_SOURCES PREPEND ${root}/ OUTPUT_VARIABLE sources)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC Qt6::Core)
endfunction()
