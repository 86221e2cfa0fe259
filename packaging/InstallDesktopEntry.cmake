# Run at install time (install(CODE) sets TAVRIN_ENTRY_TEMPLATE and
# TAVRIN_ENTRY_FILE): writes the desktop entry for the prefix being installed
# to and installs it.
#
# The entry names the program by its full path. Exec is a command line: the
# path goes in double quotes, inside which `"`, `` ` ``, `$` and `\` take a
# backslash; then, as in every string value, a backslash is written `\\`.
# TryExec is a plain string value. Refused: a prefix holding a control
# character, which no entry line can carry, or `%`: written `%%` as the rules
# say, the desktops built on GLib (GNOME, Xfce, Cinnamon, MATE) look for the
# program under the path with `%%` still in it and drop the entry.
set(tavrin_program "${CMAKE_INSTALL_PREFIX}/bin/tavrin")
set(tavrin_refused "%")
foreach(code RANGE 1 31)
  string(ASCII ${code} tavrin_control)
  list(APPEND tavrin_refused "${tavrin_control}")
endforeach()
string(ASCII 127 tavrin_control)
list(APPEND tavrin_refused "${tavrin_control}")
foreach(tavrin_character IN LISTS tavrin_refused)
  string(FIND "${tavrin_program}" "${tavrin_character}" tavrin_at)
  if(NOT tavrin_at EQUAL -1)
    message(FATAL_ERROR "The prefix holds a control character or '%'; a desktop menu cannot start a program there. Choose another prefix.")
  endif()
endforeach()

set(tavrin_argument "${tavrin_program}")
string(REPLACE "\\" "\\\\" tavrin_argument "${tavrin_argument}")
string(REPLACE "\"" "\\\"" tavrin_argument "${tavrin_argument}")
string(REPLACE "`" "\\`" tavrin_argument "${tavrin_argument}")
string(REPLACE "$" "\\$" tavrin_argument "${tavrin_argument}")
set(tavrin_exec "\"${tavrin_argument}\"")
string(REPLACE "\\" "\\\\" tavrin_exec "${tavrin_exec}")
string(REPLACE "\\" "\\\\" tavrin_try_exec "${tavrin_program}")

file(READ "${TAVRIN_ENTRY_TEMPLATE}" tavrin_text)
string(REPLACE "@TAVRIN_EXEC@" "${tavrin_exec}" tavrin_text "${tavrin_text}")
string(REPLACE "@TAVRIN_TRY_EXEC@" "${tavrin_try_exec}" tavrin_text "${tavrin_text}")
file(WRITE "${TAVRIN_ENTRY_FILE}" "${tavrin_text}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ FILES "${TAVRIN_ENTRY_FILE}")
