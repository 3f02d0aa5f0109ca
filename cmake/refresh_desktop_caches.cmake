# Brings the desktop's caches of document types and of the programs that open them up to date with
# the files under ULO_DATA_DIR. Staged installs (DESTDIR) leave that to the package's own scripts.

if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
find_program(ULO_UPDATE_MIME_DATABASE update-mime-database)
find_program(ULO_UPDATE_DESKTOP_DATABASE update-desktop-database)
if(ULO_UPDATE_MIME_DATABASE AND IS_DIRECTORY "${ULO_DATA_DIR}/mime/packages")
  execute_process(COMMAND "${ULO_UPDATE_MIME_DATABASE}" "${ULO_DATA_DIR}/mime" COMMAND_ERROR_IS_FATAL ANY)
else()
  message(STATUS "Not refreshed: the document types under ${ULO_DATA_DIR}/mime (no update-mime-database)")
endif()
if(ULO_UPDATE_DESKTOP_DATABASE AND IS_DIRECTORY "${ULO_DATA_DIR}/applications")
  execute_process(COMMAND "${ULO_UPDATE_DESKTOP_DATABASE}" -q "${ULO_DATA_DIR}/applications" COMMAND_ERROR_IS_FATAL ANY)
else()
  message(STATUS "Not refreshed: the programs under ${ULO_DATA_DIR}/applications (no update-desktop-database)")
endif()
