# The test driver: a library of its own, used by tests only, never by the kit or the system.
add_library(bedriver STATIC
	${CMAKE_CURRENT_LIST_DIR}/Driver.cpp
	${CMAKE_CURRENT_LIST_DIR}/Child.cpp)
target_compile_options(bedriver PUBLIC -iquote ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(bedriver PUBLIC be)

vilo_add_test(test_windows
	SOURCES
		${CMAKE_CURRENT_LIST_DIR}/tests/WindowTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/WindowCallsTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/InputTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/CursorTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/DragTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/ReplicantTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/KeyboardStateTest.cpp
	LIBS bedriver)

add_executable(window_exit_child ${CMAKE_CURRENT_LIST_DIR}/tests/ExitChild.cpp)
target_link_libraries(window_exit_child PRIVATE be)
if(TARGET test_windows)
	target_compile_definitions(test_windows PRIVATE
		VKIT_EXIT_CHILD="$<TARGET_FILE:window_exit_child>")
	add_dependencies(test_windows window_exit_child)
endif()

# The controls' part of the driver, and the controls' tests.
target_sources(bedriver PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ControlsDriver.cpp)
vilo_add_test(test_controls
	SOURCES
		${CMAKE_CURRENT_LIST_DIR}/tests/ControlsTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/AlertTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/AlertOnWindowTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/TextTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/TextViewTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/ClipboardTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/ArchiveTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/ListTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/MenuTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/PictureButtonTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/FocusTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/PreferredSizeTest.cpp
	LIBS bedriver)

# Drawing in shown windows.
vilo_add_test(test_drawing
	SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/DrawingTest.cpp
	LIBS bedriver)

# The other controls of the interface kit.
vilo_add_test(test_controls_full
	SOURCES
		${CMAKE_CURRENT_LIST_DIR}/tests/ChoiceTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/SliderTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/ColorTabTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/OutlineTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/MenuFieldTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/BasicControlsTest.cpp
	LIBS bedriver)

# Windows laid out by the layout API.
vilo_add_test(test_layout_windows
	SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/LayoutWindowTest.cpp
	LIBS bedriver)
