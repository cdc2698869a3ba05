# The module is a DLL of the right kind, with exactly its five exports, that needs nothing but Windows.
execute_process(COMMAND ${OBJDUMP} -p ${MODULE} OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)

set(format_of_win32 pei-i386)
set(format_of_win64 pei-x86-64)
if(NOT dump MATCHES "file format ${format_of_${LANE}}\n" OR NOT dump MATCHES "\n\tDLL\n")
  message(SEND_ERROR "not a ${format_of_${LANE}} DLL")
endif()

string(REGEX MATCH "Ordinal/Name Pointer. Table\n(\t[^\n]*\n)*" table "${dump}")
string(REGEX MATCHALL "[^ \n]+\n" exports "${table}")
list(TRANSFORM exports STRIP)
list(POP_FRONT exports) # the heading
if(NOT exports STREQUAL "DllCanUnloadNow;DllGetClassObject;DllMain;DllRegisterServer;DllUnregisterServer")
  message(SEND_ERROR "the exports are ${exports}")
endif()

string(TOLOWER "${dump}" dump)
string(REGEX MATCHALL "dll name: [^\n]+" imports "${dump}")
list(FILTER imports EXCLUDE REGEX ": (advapi32|kernel32|msvcrt|ole32|oleaut32|user32|version)\\.dll$")
if(imports)
  message(SEND_ERROR "imports that do not ship with Windows: ${imports}")
endif()
