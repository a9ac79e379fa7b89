# Run by `cmake --install`: writes the desktop entry with the program's path under
# the prefix of this install (ORBELUN_DESKTOP_IN is the template and
# ORBELUN_DESKTOP_STAGE a folder of the build, both set before). The entry is made
# in the build folder and then installed as any other file, so it is listed in the
# install manifest and an uninstall by the manifest removes it.
set(ORBELUN_EXEC "${CMAKE_INSTALL_PREFIX}/bin/orbelun")
if(ORBELUN_EXEC MATCHES " ")
  set(ORBELUN_EXEC "\"${ORBELUN_EXEC}\"")  # the entry's quoting of a path with spaces
endif()
configure_file("${ORBELUN_DESKTOP_IN}" "${ORBELUN_DESKTOP_STAGE}/orbelun.desktop" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
     FILES "${ORBELUN_DESKTOP_STAGE}/orbelun.desktop")
