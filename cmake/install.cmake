# Installation and packages: `cmake --install` puts tolvane and
# tolvane-check in bin, their man pages in share/man/man1 and the README and example configuration in
# share/doc/tolvane; `cpack` builds a .tar.gz and a .deb on Linux and a .zip
# of the Windows build (the programs, README, example configuration and the
# man pages as plain text in one folder, the example whole in example/).
set(TOLVANE_MAN_PAGES tolvane tolvane-check tolvane-nightly)
# The documents README.md links to, beside it in doc/.
set(TOLVANE_DOCUMENTS doc/configuration.md doc/replacement.md doc/checking.md doc/adopting.md
    doc/speed.md doc/HACKING.md)

if(WIN32)
  install(TARGETS tolvane tolvane-check RUNTIME DESTINATION .)
  find_program(GROFF groff)
  if(GROFF)
    foreach(page ${TOLVANE_MAN_PAGES})
      add_custom_command(
        OUTPUT ${CMAKE_BINARY_DIR}/${page}.txt
        COMMAND sh -c "\"$0\" -man -t -Tascii -P-cbou \"$1\" | sed 's/$/\\r/' > \"$2\""
                ${GROFF} ${CMAKE_SOURCE_DIR}/doc/${page}.1 ${CMAKE_BINARY_DIR}/${page}.txt
        DEPENDS ${CMAKE_SOURCE_DIR}/doc/${page}.1
        VERBATIM)
      list(APPEND TOLVANE_MAN_TEXTS ${CMAKE_BINARY_DIR}/${page}.txt)
    endforeach()
    add_custom_target(man_text ALL DEPENDS ${TOLVANE_MAN_TEXTS})
    install(FILES ${TOLVANE_MAN_TEXTS} DESTINATION .)
  endif()
  # The nightly script for cmd, with the CR LF line ends cmd needs, beside
  # the programs it runs.
  install(FILES examples/nightly/nightly.cmd DESTINATION . RENAME tolvane-nightly.cmd)
  # Windows' own line ends for the texts a sysop opens in an editor there.
  foreach(text README.md examples/tolvane.cfg LICENSE ${TOLVANE_DOCUMENTS})
    get_filename_component(name ${text} NAME)
    get_filename_component(folder ${text} DIRECTORY)
    set(destination .)
    if(folder STREQUAL "doc")
      set(destination doc)
    endif()
    file(READ ${CMAKE_SOURCE_DIR}/${text} content)
    string(REPLACE "\n" "\r\n" content "${content}")
    file(WRITE ${CMAKE_BINARY_DIR}/crlf/${destination}/${name} "${content}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${text})
    install(FILES ${CMAKE_BINARY_DIR}/crlf/${destination}/${name} DESTINATION ${destination})
  endforeach()
  # The bundled example whole, ready to convert: cd example && ..\tolvane.
  # Its fastecho.cfg comes from the example of a native build, which a
  # cross build is told of (a native MinGW build makes its own).
  set(TOLVANE_EXAMPLE_FASTECHO "" CACHE FILEPATH
      "the bundled example's fastecho.cfg, for the zip (a cross build)")
  if(NOT TOLVANE_EXAMPLE_FASTECHO AND NOT CMAKE_CROSSCOMPILING)
    set(TOLVANE_EXAMPLE_FASTECHO ${CMAKE_BINARY_DIR}/example/fe/fastecho.cfg)
  endif()
  if(TOLVANE_EXAMPLE_FASTECHO)
    install(FILES ${CMAKE_BINARY_DIR}/crlf/tolvane.cfg DESTINATION example)
    install(FILES ${TOLVANE_EXAMPLE_FASTECHO} DESTINATION example/fe)
    install(DIRECTORY DESTINATION example/max)
  else()
    message(WARNING "TOLVANE_EXAMPLE_FASTECHO not given: the zip's example has no fastecho.cfg")
  endif()
  set(CPACK_GENERATOR ZIP)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(CPACK_SYSTEM_NAME win32)
  else()
    set(CPACK_SYSTEM_NAME win64)
  endif()
else()
  include(GNUInstallDirs)
  install(TARGETS tolvane tolvane-check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Debian wants the man pages and changelog compressed, reproducibly.
  set(gzip_to "gzip -9n < \"$0\" > \"$1\"")
  foreach(page ${TOLVANE_MAN_PAGES})
    add_custom_command(
      OUTPUT ${CMAKE_BINARY_DIR}/${page}.1.gz
      COMMAND sh -c ${gzip_to} ${CMAKE_SOURCE_DIR}/doc/${page}.1 ${CMAKE_BINARY_DIR}/${page}.1.gz
      DEPENDS ${CMAKE_SOURCE_DIR}/doc/${page}.1
      VERBATIM)
    list(APPEND TOLVANE_COMPRESSED ${CMAKE_BINARY_DIR}/${page}.1.gz)
  endforeach()
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
    COMMAND sh -c ${gzip_to} ${CMAKE_SOURCE_DIR}/doc/changelog ${CMAKE_BINARY_DIR}/changelog.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/doc/changelog
    VERBATIM)
  add_custom_target(compressed_docs ALL
    DEPENDS ${TOLVANE_COMPRESSED} ${CMAKE_BINARY_DIR}/changelog.gz)
  install(FILES ${TOLVANE_COMPRESSED} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES README.md examples/tolvane.cfg doc/copyright ${CMAKE_BINARY_DIR}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${TOLVANE_DOCUMENTS} DESTINATION ${CMAKE_INSTALL_DOCDIR}/doc)
  # The bundled example whole, ready to convert: cd example && tolvane.
  if(NOT CMAKE_CROSSCOMPILING)
    install(FILES ${CMAKE_BINARY_DIR}/example/tolvane.cfg
            DESTINATION ${CMAKE_INSTALL_DOCDIR}/example)
    install(FILES ${CMAKE_BINARY_DIR}/example/fe/fastecho.cfg
            DESTINATION ${CMAKE_INSTALL_DOCDIR}/example/fe)
    install(DIRECTORY DESTINATION ${CMAKE_INSTALL_DOCDIR}/example/max)
  endif()
  # The nightly run as a program of its own, and the systemd units that run
  # it as a user the sysop names.
  install(PROGRAMS examples/nightly/nightly.sh DESTINATION ${CMAKE_INSTALL_BINDIR}
          RENAME tolvane-nightly)
  # systemd finds a bare name in /usr/local/bin and /usr/bin, so one unit
  # serves an install under /usr/local and the .deb's under /usr; elsewhere
  # the unit names the program whole.
  if(CMAKE_INSTALL_FULL_BINDIR STREQUAL "/usr/local/bin" OR CMAKE_INSTALL_FULL_BINDIR STREQUAL "/usr/bin")
    set(TOLVANE_NIGHTLY_PROGRAM tolvane-nightly)
  else()
    set(TOLVANE_NIGHTLY_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}/tolvane-nightly)
  endif()
  configure_file(examples/nightly/tolvane-nightly@.service.in
                 ${CMAKE_BINARY_DIR}/tolvane-nightly@.service @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/tolvane-nightly@.service examples/nightly/tolvane-nightly@.timer
          DESTINATION lib/systemd/system)
  set(CPACK_GENERATOR TGZ DEB)
endif()

set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VENDOR "the tolvane developers")
set(CPACK_PACKAGE_CONTACT "tolvane developers <tolvane@users.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "converts FastEcho's area configuration into a Maximus 3 msgarea.ctl")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "tolvane reads the binary fastecho.cfg of the FastEcho echomail processor"
  "and its own small tolvane.cfg, and writes the msgarea.ctl of the Maximus 3"
  "BBS: one message division per group definition, one area entry per *.MSG"
  "or Squish area. An earlier msgarea.ctl is replaced whole or not at all.")
set(CPACK_STRIP_FILES ON)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "")
include(CPack)
