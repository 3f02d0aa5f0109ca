# Installing the editor as a desktop program (`cmake --install build --prefix P`, `make install`):
# the executable with the resources it looks for beside itself, a link to it on the path, the
# desktop entry, the description of `.ulo` documents and the icons. `uninstall.cmake` in the build
# folder takes away the same files.
include(GNUInstallDirs)

# The identifier the executable gives itself (config/shell_configuration.cpp) names its desktop files.
set(ULO_APPLICATION_ID com.velko.uloeditor)
set(ULO_DOCUMENT_TYPE application/x-ulo)

# The executable finds its page extension and desktop extension in its own folder, so the three
# share a private folder and the path gets a link (the executable resolves the link to find it).
set(ULO_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/uloeditor)
set(ULO_PAGE_EXTENSION_FILE ${CMAKE_SHARED_MODULE_PREFIX}ulo_page_extension${CMAKE_SHARED_MODULE_SUFFIX})
set(ULO_DESKTOP_STAGE ${CMAKE_CURRENT_BINARY_DIR}/desktop-entry)

install(TARGETS uloeditor RUNTIME DESTINATION ${ULO_PROGRAM_DIR})
install(TARGETS ulo_page_extension LIBRARY DESTINATION ${ULO_PROGRAM_DIR}/page-extensions)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/uloeditor.mcpb DESTINATION ${ULO_PROGRAM_DIR})

file(RELATIVE_PATH ULO_LINK_TARGET /${CMAKE_INSTALL_BINDIR} /${ULO_PROGRAM_DIR}/uloeditor)
file(MAKE_DIRECTORY ${ULO_DESKTOP_STAGE})
file(CREATE_LINK ${ULO_LINK_TARGET} ${ULO_DESKTOP_STAGE}/uloeditor SYMBOLIC)
install(FILES ${ULO_DESKTOP_STAGE}/uloeditor DESTINATION ${CMAKE_INSTALL_BINDIR})

configure_file(config/desktop-entry/ulo-document.xml.in ${ULO_DESKTOP_STAGE}/${ULO_APPLICATION_ID}.xml @ONLY)
install(FILES ${ULO_DESKTOP_STAGE}/${ULO_APPLICATION_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# Each picture of icons/ in the hicolor folder of its size ("@2": the same size on a doubled screen).
set(ULO_ICONS 32x32.png:32x32 128x128.png:128x128 128x128@2x.png:128x128@2 128x128@2x.png:256x256)
set(ULO_ICON_FILES)
foreach(icon IN LISTS ULO_ICONS)
  string(REPLACE ":" ";" icon ${icon})
  list(GET icon 0 picture)
  list(GET icon 1 size)
  install(FILES icons/${picture} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps
    RENAME ${ULO_APPLICATION_ID}.png)
  list(APPEND ULO_ICON_FILES ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps/${ULO_APPLICATION_ID}.png)
endforeach()

# The desktop entry names the executable by its installed path, known only when installing.
install(CODE "
  set(ULO_APPLICATION_ID ${ULO_APPLICATION_ID})
  set(ULO_DOCUMENT_TYPE ${ULO_DOCUMENT_TYPE})
  set(ULO_EXECUTABLE \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/uloeditor\")
  set(ULO_ENTRY_TEMPLATE \"${CMAKE_CURRENT_SOURCE_DIR}/config/desktop-entry/editor.desktop.in\")
  set(ULO_ENTRY \"${ULO_DESKTOP_STAGE}/${ULO_APPLICATION_ID}.desktop\")
  set(ULO_APPLICATIONS_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
  set(ULO_DATA_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")")
install(SCRIPT cmake/install_desktop_entry.cmake)

# What install puts under the prefix, for the uninstall script.
set(ULO_INSTALLED_FILES
  ${ULO_PROGRAM_DIR}/uloeditor
  ${ULO_PROGRAM_DIR}/page-extensions/${ULO_PAGE_EXTENSION_FILE}
  ${ULO_PROGRAM_DIR}/uloeditor.mcpb
  ${CMAKE_INSTALL_BINDIR}/uloeditor
  ${CMAKE_INSTALL_DATADIR}/applications/${ULO_APPLICATION_ID}.desktop
  ${CMAKE_INSTALL_DATADIR}/mime/packages/${ULO_APPLICATION_ID}.xml
  ${ULO_ICON_FILES})
set(ULO_INSTALLED_FOLDERS ${ULO_PROGRAM_DIR}/page-extensions ${ULO_PROGRAM_DIR})

# The desktop's caches of document types and their programs, brought up to date with what was
# installed or taken away (not when staging into DESTDIR: the package's own scripts do that there).
install(SCRIPT cmake/refresh_desktop_caches.cmake)

configure_file(cmake/uninstall.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/uninstall.cmake @ONLY)
add_custom_target(uninstall COMMAND ${CMAKE_COMMAND} -P ${CMAKE_CURRENT_BINARY_DIR}/uninstall.cmake VERBATIM)
