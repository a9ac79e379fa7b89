# Run by `cmake --install`: writes the desktop entry with the program's path under
# the prefix of this install (ORBELUN_DESKTOP_IN is the template, set before).
set(ORBELUN_EXEC "${CMAKE_INSTALL_PREFIX}/bin/orbelun")
if(ORBELUN_EXEC MATCHES " ")
  set(ORBELUN_EXEC "\"${ORBELUN_EXEC}\"")  # the entry's quoting of a path with spaces
endif()
set(_entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/orbelun.desktop")
message(STATUS "Installing: ${_entry}")
configure_file("${ORBELUN_DESKTOP_IN}" "${_entry}" @ONLY)
