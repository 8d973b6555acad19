# The program's logic that needs nothing but QtCore, every file of logic/:
# text, number and date helpers, Base64, the built-in data and lookups, score
# values, the proxy address, kick-off times and the schedule's matches, the
# statistics computation and table, and the readers of the downloaded pages.
# It links no widgets, so the program's tests and the fuzz targets
# (fuzz/CMakeLists.txt) build the same library from this one list, and
# tools/check_includes.py holds these files to QtCore and each other (and
# this list to the folder).
set(BRISKO_LOGIC_SOURCES
  logic/base64.cpp logic/base64.h
  logic/date.cpp logic/date.h
  logic/text.cpp logic/text.h
  logic/builtin_data.cpp logic/builtin_data.h
  logic/database_rows.h
  logic/lookups.cpp logic/lookups.h
  logic/proxy_address.cpp logic/proxy_address.h
  logic/scores.cpp logic/scores.h
  logic/kickoff_time.cpp logic/kickoff_time.h
  logic/schedule_list.cpp logic/schedule_list.h
  logic/statistics_computation.cpp logic/statistics_computation.h
  logic/statistics_table.cpp logic/statistics_table.h
  logic/online_database.cpp logic/online_database.h
  logic/time_zone_page.cpp logic/time_zone_page.h)

# brisko_logic_library(NAME ROOT): the library NAME from the sources under
# ROOT, the repository's top folder. The logic files include each other by
# name, found beside themselves, and their own build has no include folder:
# a header of the rest of the program ("core/app.h") in one of them does not
# compile. What links the library includes its headers as "logic/NAME.h".
function(brisko_logic_library name root)
  list(TRANSFORM BRISKO_LOGIC_SOURCES PREPEND ${root}/ OUTPUT_VARIABLE sources)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} INTERFACE ${root})
  target_link_libraries(${name} PUBLIC Qt6::Core)
endfunction()
