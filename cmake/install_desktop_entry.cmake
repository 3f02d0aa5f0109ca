# Run by `cmake --install`: writes the desktop entry with the executable's installed path and installs it.
# Expects ULO_APPLICATION_ID, ULO_DOCUMENT_TYPE, ULO_EXECUTABLE, ULO_ENTRY_TEMPLATE, ULO_ENTRY and
# ULO_APPLICATIONS_DIR.

if(ULO_EXECUTABLE MATCHES "[\n\r]")
  message(FATAL_ERROR "A desktop entry cannot name a program whose path holds a line break: ${ULO_EXECUTABLE}")
endif()
# The path as one quoted argument of Exec: inside the quotes ", `, $ and \ take a backslash; then
# every backslash is doubled again because the entry's values are themselves escaped text, and a
# percent sign is written twice so that it is not read as a field code.
set(quoted "${ULO_EXECUTABLE}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "\"" "\\\"" quoted "${quoted}")
string(REPLACE "`" "\\`" quoted "${quoted}")
string(REPLACE "$" "\\$" quoted "${quoted}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
set(ULO_DESKTOP_EXEC "\"${quoted}\"")

configure_file("${ULO_ENTRY_TEMPLATE}" "${ULO_ENTRY}" @ONLY)
file(INSTALL DESTINATION "${ULO_APPLICATIONS_DIR}" TYPE FILE FILES "${ULO_ENTRY}")
