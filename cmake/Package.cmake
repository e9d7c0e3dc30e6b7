# The release package of a Windows build: a ZIP (CPack) of tavik.exe with the DLLs it
# loads (sheenctl.dll, IMGDLL.dll; the MinGW runtime is linked in statically, so it needs
# no MinGW DLL), the user's guide with its pictures, the example matrix and a readme for
# Windows users, in one folder named after the program's version and architecture.
#   cmake --build --preset windows --target tavik-package   -> build/windows/package/*.zip

# The version the program itself shows (its version resource).
file(STRINGS ${PROJECT_SOURCE_DIR}/resources/version.rc version_line
     REGEX "VALUE \"ProductVersion\", \"[0-9.]+\"")
string(REGEX REPLACE ".*\"([0-9.]+)\".*" "\\1" TAVIK_PROGRAM_VERSION "${version_line}")
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(TAVIK_PACKAGE_ARCHITECTURE win64)
else()
    set(TAVIK_PACKAGE_ARCHITECTURE win32)
endif()

# The readme for Windows users, with the line ends Notepad expects.
configure_file(${PROJECT_SOURCE_DIR}/guide/README-Windows.txt ${PROJECT_BINARY_DIR}/README.txt
               @ONLY NEWLINE_STYLE CRLF)

# The DLLs' import libraries are for linking, not for users.
install(TARGETS tavik sheenctl IMGDLL
        RUNTIME DESTINATION .
        ARCHIVE DESTINATION lib EXCLUDE_FROM_ALL)
install(DIRECTORY $<TARGET_FILE_DIR:tavik>/guide DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/examples/beetles.nex DESTINATION examples)
install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Tavik)
set(CPACK_PACKAGE_VENDOR Kesmar)
set(CPACK_PACKAGE_VERSION ${TAVIK_PROGRAM_VERSION})
set(CPACK_PACKAGE_FILE_NAME Tavik-${TAVIK_PROGRAM_VERSION}-${TAVIK_PACKAGE_ARCHITECTURE})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)

# The package with the guide's pictures: they are made under Wine first.
add_custom_target(tavik-package
    COMMAND ${CMAKE_CPACK_COMMAND} -G ZIP --config ${PROJECT_BINARY_DIR}/CPackConfig.cmake
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    DEPENDS guide-pictures
    COMMENT "Making the package in ${PROJECT_BINARY_DIR}/package"
    USES_TERMINAL)
