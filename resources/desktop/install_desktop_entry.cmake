# Runs at install time, when the prefix is known (cmake --install --prefix,
# or /usr for the package): writes the desktop entry with the installed
# program's full path, so that it starts from any prefix.
# Set by the caller: BRISKO_ENTRY_TEMPLATE, BRISKO_ENTRY_NAME, BRISKO_BINDIR,
# BRISKO_DATADIR (the last two as GNUInstallDirs gives them).

if(IS_ABSOLUTE "${BRISKO_BINDIR}")
  set(program "${BRISKO_BINDIR}/brisko2008")
else()
  set(program "${CMAKE_INSTALL_PREFIX}/${BRISKO_BINDIR}/brisko2008")
endif()
if(IS_ABSOLUTE "${BRISKO_DATADIR}")
  set(entry "$ENV{DESTDIR}${BRISKO_DATADIR}/applications/${BRISKO_ENTRY_NAME}")
else()
  set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${BRISKO_DATADIR}/applications/${BRISKO_ENTRY_NAME}")
endif()

# Exec quotes a path with blanks; TryExec takes the path as it stands. The
# characters that Exec would need escaped twice are refused.
if(program MATCHES "[\"`$\\]")
  message(FATAL_ERROR "The desktop entry cannot name a program path holding \", `, $ or \\: ${program}")
endif()
set(command "${program}")
if(program MATCHES " ")
  set(command "\"${program}\"")
endif()

file(READ "${BRISKO_ENTRY_TEMPLATE}" text)
string(REPLACE "@BRISKO_TRYEXEC@" "${program}" text "${text}")
string(REPLACE "@BRISKO_EXEC@" "${command}" text "${text}")
message(STATUS "Installing: ${entry}")
file(WRITE "${entry}" "${text}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
