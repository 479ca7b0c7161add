# Runs at install time: writes the launcher entry with the program's path in
# the prefix actually installed to (cmake --install --prefix, or /usr in the
# package), which is not known when the build is configured.
if(IS_ABSOLUTE "${COUNTDOWN_BINDIR}")
    set(bindir "${COUNTDOWN_BINDIR}")
else()
    set(bindir "${CMAKE_INSTALL_PREFIX}/${COUNTDOWN_BINDIR}")
endif()
set(COUNTDOWN_EXEC "${bindir}/countdown")
string(REPLACE "%" "%%" COUNTDOWN_EXEC "${COUNTDOWN_EXEC}")
# Quoting rules of the Exec key, needed only for unusual prefixes.
if(COUNTDOWN_EXEC MATCHES "[ \t\"`$\\\\'<>~|&;*?#()]")
    string(REPLACE "\\" "\\\\\\\\" COUNTDOWN_EXEC "${COUNTDOWN_EXEC}")
    string(REPLACE "\"" "\\\\\"" COUNTDOWN_EXEC "${COUNTDOWN_EXEC}")
    string(REPLACE "`" "\\\\`" COUNTDOWN_EXEC "${COUNTDOWN_EXEC}")
    string(REPLACE "$" "\\\\$" COUNTDOWN_EXEC "${COUNTDOWN_EXEC}")
    set(COUNTDOWN_EXEC "\"${COUNTDOWN_EXEC}\"")
endif()
set(dest "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${COUNTDOWN_APPSDIR}/${COUNTDOWN_APP_ID}.desktop")
message(STATUS "Installing: ${dest}")
configure_file("${COUNTDOWN_DESKTOP_TEMPLATE}" "${dest}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${dest}")
