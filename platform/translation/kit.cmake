# The Translation Kit: images read and written through the translators, in the kit.
pkg_check_modules(VKIT_IMAGES REQUIRED IMPORTED_TARGET libjpeg)
find_package(GIF REQUIRED)

target_sources(be PRIVATE
	${CMAKE_CURRENT_LIST_DIR}/BitmapStream.cpp
	${CMAKE_CURRENT_LIST_DIR}/BmpCodec.cpp
	${CMAKE_CURRENT_LIST_DIR}/GifCodec.cpp
	${CMAKE_CURRENT_LIST_DIR}/ImageCodec.cpp
	${CMAKE_CURRENT_LIST_DIR}/JpegCodec.cpp
	${CMAKE_CURRENT_LIST_DIR}/PngCodec.cpp
	${CMAKE_CURRENT_LIST_DIR}/TgaCodec.cpp
	${CMAKE_CURRENT_LIST_DIR}/TranslationUtils.cpp
	${CMAKE_CURRENT_LIST_DIR}/TranslatorRoster.cpp
)
target_link_libraries(be PRIVATE PkgConfig::VKIT_IMAGES GIF::GIF)

vilo_add_test(test_images
	SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/ImagesTest.cpp
	LIBS be_internal)

vilo_add_fuzzer(fuzz_images
	SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/ImageFuzzer.cpp
	LIBS be
	SEEDS ${CMAKE_CURRENT_LIST_DIR}/fuzz/seeds)
