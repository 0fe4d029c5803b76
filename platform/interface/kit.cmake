find_package(PkgConfig REQUIRED)
pkg_check_modules(VKIT_TEXT REQUIRED IMPORTED_TARGET freetype2 fontconfig)
pkg_check_modules(VKIT_PRINT REQUIRED IMPORTED_TARGET cairo)
find_package(PNG REQUIRED)

target_sources(be PRIVATE
	${CMAKE_CURRENT_LIST_DIR}/Bitmap.cpp
	${CMAKE_CURRENT_LIST_DIR}/BitmapCanvas.cpp
	${CMAKE_CURRENT_LIST_DIR}/Blend.cpp
	${CMAKE_CURRENT_LIST_DIR}/BRegion.cpp
	${CMAKE_CURRENT_LIST_DIR}/Canvas.cpp
	${CMAKE_CURRENT_LIST_DIR}/Deskbar.cpp
	${CMAKE_CURRENT_LIST_DIR}/DragMessage.cpp
	${CMAKE_CURRENT_LIST_DIR}/Dragger.cpp
	${CMAKE_CURRENT_LIST_DIR}/DrawOp.cpp
	${CMAKE_CURRENT_LIST_DIR}/Font.cpp
	${CMAKE_CURRENT_LIST_DIR}/FontEngine.cpp
	${CMAKE_CURRENT_LIST_DIR}/GraphicsDefs.cpp
	${CMAKE_CURRENT_LIST_DIR}/InputRouter.cpp
	${CMAKE_CURRENT_LIST_DIR}/Painter.cpp
	${CMAKE_CURRENT_LIST_DIR}/Picture.cpp
	${CMAKE_CURRENT_LIST_DIR}/PictureFormat.cpp
	${CMAKE_CURRENT_LIST_DIR}/PixelFormats.cpp
	${CMAKE_CURRENT_LIST_DIR}/Polygon.cpp
	${CMAKE_CURRENT_LIST_DIR}/PrintJob.cpp
	${CMAKE_CURRENT_LIST_DIR}/Rasterizer.cpp
	${CMAKE_CURRENT_LIST_DIR}/Png.cpp
	${CMAKE_CURRENT_LIST_DIR}/Region.cpp
	${CMAKE_CURRENT_LIST_DIR}/Screen.cpp
	${CMAKE_CURRENT_LIST_DIR}/Shape.cpp
	${CMAKE_CURRENT_LIST_DIR}/TextLayout.cpp
	${CMAKE_CURRENT_LIST_DIR}/View.cpp
	${CMAKE_CURRENT_LIST_DIR}/ViewArchive.cpp
	${CMAKE_CURRENT_LIST_DIR}/Window.cpp
	${CMAKE_CURRENT_LIST_DIR}/WindowArchive.cpp
	${CMAKE_CURRENT_LIST_DIR}/WindowCanvas.cpp
)
# The kit's internal headers are included as "interface/Painter.h", "server/...": the folder is
# searched for quoted names only, so that <interface/Region.h> stays the public header.
target_compile_options(be PRIVATE -iquote ${CMAKE_CURRENT_LIST_DIR}/..)
# The pixel loops (conversions between colour spaces, blits, the modes) are written to be
# vectorised, which the optimised builds do at -O3.
set_source_files_properties(
	${CMAKE_CURRENT_LIST_DIR}/Blend.cpp
	${CMAKE_CURRENT_LIST_DIR}/Painter.cpp
	${CMAKE_CURRENT_LIST_DIR}/PixelFormats.cpp
	${CMAKE_CURRENT_LIST_DIR}/Rasterizer.cpp
	TARGET_DIRECTORY be
	PROPERTIES COMPILE_OPTIONS "$<$<CONFIG:Release,RelWithDebInfo>:-O3>")
target_link_libraries(be PRIVATE PkgConfig::VKIT_TEXT PNG::PNG)
# Cairo's headers and library only: its pkg-config flags would change how the whole kit builds.
target_include_directories(be SYSTEM PRIVATE ${VKIT_PRINT_INCLUDE_DIRS})
target_link_libraries(be PRIVATE ${VKIT_PRINT_LINK_LIBRARIES})

# For the kit's own tests, benchmarks and examples, which use those internal headers.
add_library(be_internal INTERFACE)
target_compile_options(be_internal INTERFACE -iquote ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(be_internal INTERFACE be)

vilo_add_test(test_geometry
	SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/GeometryTest.cpp
	LIBS be)

vilo_add_test(test_painter
	SOURCES
		${CMAKE_CURRENT_LIST_DIR}/tests/PainterTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/TextTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/TextLayoutTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/BitmapTest.cpp
	LIBS be_internal)

vilo_add_test(test_shapes
	SOURCES
		${CMAKE_CURRENT_LIST_DIR}/tests/ModesTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/ShapesTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/RasterizerTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/CoordinatesTest.cpp
	LIBS be_internal)

vilo_add_test(test_fonts
	SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/FontsTest.cpp
	LIBS be_internal)

vilo_add_test(test_printing
	SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/PrintTest.cpp
	LIBS be_internal)

vilo_add_test(test_pictures
	SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/PicturesTest.cpp
	LIBS be_internal)

vilo_add_test(test_bitmaps
	SOURCES
		${CMAKE_CURRENT_LIST_DIR}/tests/ColorSpaceTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/BitmapViewsTest.cpp
	LIBS be_internal)

# The controls.
target_sources(be PRIVATE
	${CMAKE_CURRENT_LIST_DIR}/Alert.cpp
	${CMAKE_CURRENT_LIST_DIR}/AnswerWait.cpp
	${CMAKE_CURRENT_LIST_DIR}/Button.cpp
	${CMAKE_CURRENT_LIST_DIR}/CheckBox.cpp
	${CMAKE_CURRENT_LIST_DIR}/Control.cpp
	${CMAKE_CURRENT_LIST_DIR}/ControlLook.cpp
	${CMAKE_CURRENT_LIST_DIR}/StringView.cpp
)
target_sources(be PRIVATE
	${CMAKE_CURRENT_LIST_DIR}/Box.cpp
	${CMAKE_CURRENT_LIST_DIR}/ColorControl.cpp
	${CMAKE_CURRENT_LIST_DIR}/RadioButton.cpp
	${CMAKE_CURRENT_LIST_DIR}/Slider.cpp
	${CMAKE_CURRENT_LIST_DIR}/StatusBar.cpp
	${CMAKE_CURRENT_LIST_DIR}/TabView.cpp
)
target_sources(be PRIVATE
	${CMAKE_CURRENT_LIST_DIR}/ScrollBar.cpp
	${CMAKE_CURRENT_LIST_DIR}/ScrollView.cpp
	${CMAKE_CURRENT_LIST_DIR}/Shelf.cpp
	${CMAKE_CURRENT_LIST_DIR}/TextControl.cpp
	${CMAKE_CURRENT_LIST_DIR}/TextView.cpp
)
target_sources(be PRIVATE
	${CMAKE_CURRENT_LIST_DIR}/ListItem.cpp
	${CMAKE_CURRENT_LIST_DIR}/ListView.cpp
	${CMAKE_CURRENT_LIST_DIR}/OutlineListView.cpp
)
target_sources(be PRIVATE
	${CMAKE_CURRENT_LIST_DIR}/Menu.cpp
	${CMAKE_CURRENT_LIST_DIR}/MenuBar.cpp
	${CMAKE_CURRENT_LIST_DIR}/MenuField.cpp
	${CMAKE_CURRENT_LIST_DIR}/PopUpMenu.cpp
)
target_sources(be PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PictureButton.cpp)

vilo_add_fuzzer(fuzz_picture
	SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/PictureFuzzer.cpp
	LIBS be
	SEEDS ${CMAKE_CURRENT_LIST_DIR}/fuzz/seeds)
# The layout API: layouts and their items, the views that hold them, the builders.
target_sources(be PRIVATE
	${CMAKE_CURRENT_LIST_DIR}/AbstractLayout.cpp
	${CMAKE_CURRENT_LIST_DIR}/Alignment.cpp
	${CMAKE_CURRENT_LIST_DIR}/CardLayout.cpp
	${CMAKE_CURRENT_LIST_DIR}/CardView.cpp
	${CMAKE_CURRENT_LIST_DIR}/ControlPartItem.cpp
	${CMAKE_CURRENT_LIST_DIR}/DefaultControlLook.cpp
	${CMAKE_CURRENT_LIST_DIR}/GridLayout.cpp
	${CMAKE_CURRENT_LIST_DIR}/GridView.cpp
	${CMAKE_CURRENT_LIST_DIR}/GroupLayout.cpp
	${CMAKE_CURRENT_LIST_DIR}/GroupView.cpp
	${CMAKE_CURRENT_LIST_DIR}/Layout.cpp
	${CMAKE_CURRENT_LIST_DIR}/LayoutItem.cpp
	${CMAKE_CURRENT_LIST_DIR}/LayoutSolver.cpp
	${CMAKE_CURRENT_LIST_DIR}/LayoutUtils.cpp
	${CMAKE_CURRENT_LIST_DIR}/SeparatorView.cpp
	${CMAKE_CURRENT_LIST_DIR}/SpaceLayoutItem.cpp
	${CMAKE_CURRENT_LIST_DIR}/SplitLayout.cpp
	${CMAKE_CURRENT_LIST_DIR}/SplitView.cpp
	${CMAKE_CURRENT_LIST_DIR}/TwoDimensionalLayout.cpp
	${CMAKE_CURRENT_LIST_DIR}/ViewLayout.cpp
)

vilo_add_test(test_layout
	SOURCES
		${CMAKE_CURRENT_LIST_DIR}/tests/LayoutTest.cpp
		${CMAKE_CURRENT_LIST_DIR}/tests/ControlLookTest.cpp
	LIBS be_internal)
