pkg_check_modules(VKIT_SDL REQUIRED IMPORTED_TARGET sdl2)

target_sources(be PRIVATE
	${CMAKE_CURRENT_LIST_DIR}/AppIdentity.cpp
	${CMAKE_CURRENT_LIST_DIR}/Beep.cpp
	${CMAKE_CURRENT_LIST_DIR}/Desktop.cpp
	${CMAKE_CURRENT_LIST_DIR}/InputState.cpp
	${CMAKE_CURRENT_LIST_DIR}/KeyMap.cpp
	${CMAKE_CURRENT_LIST_DIR}/DisplayBackend.cpp
	${CMAKE_CURRENT_LIST_DIR}/SurfaceBuffer.cpp
	${CMAKE_CURRENT_LIST_DIR}/headless/HeadlessBackend.cpp
	${CMAKE_CURRENT_LIST_DIR}/sdl/SdlBackend.cpp
	${CMAKE_CURRENT_LIST_DIR}/sdl/XInputSettings.cpp
	${CMAKE_CURRENT_LIST_DIR}/sdl/Xdnd.cpp
)
# The SDL display sets what X window managers and taskbars read through Xlib.
pkg_check_modules(VKIT_X11 REQUIRED IMPORTED_TARGET x11)
target_link_libraries(be PRIVATE PkgConfig::VKIT_SDL PkgConfig::VKIT_X11)

vilo_add_test(test_headless
	SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/HeadlessBackendTest.cpp
	LIBS be_internal)

if(VKIT_X11_FOUND)
	vilo_add_test(test_sdl_display
		SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/SdlBackendTest.cpp
		LIBS be_internal PkgConfig::VKIT_X11)
	vilo_add_test(test_desktop_on_x
		SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/DesktopOnXTest.cpp
		LIBS be_internal PkgConfig::VKIT_X11)
	# Another program of the kit, for drops between programs.
	if(TARGET test_desktop_on_x)
		add_executable(drop_child ${CMAKE_CURRENT_LIST_DIR}/tests/DropChild.cpp)
		target_link_libraries(drop_child PRIVATE be)
		target_compile_definitions(test_desktop_on_x PRIVATE
			VKIT_DROP_CHILD="$<TARGET_FILE:drop_child>")
		add_dependencies(test_desktop_on_x drop_child)
	endif()
endif()
