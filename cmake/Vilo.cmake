# Helpers shared by every folder of the project.

include(GoogleTest)

# vilo_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# Each test case becomes its own CTest entry, so each runs in a fresh process.
function(vilo_add_test name)
	if(NOT VILO_TESTS)
		return()
	endif()
	cmake_parse_arguments(T "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
	add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/TestMain.cpp)
	target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
	gtest_discover_tests(${name}
		DISCOVERY_TIMEOUT 120
		PROPERTIES ${T_PROPERTIES})
endfunction()

# vilo_add_fuzzer(NAME SOURCES a.cpp LIBS lib1 SEEDS dir)
# Built only with -DVILO_FUZZ=ON and clang; scripts/fuzz.sh runs every target listed here.
function(vilo_add_fuzzer name)
	if(NOT VILO_FUZZ)
		return()
	endif()
	cmake_parse_arguments(F "" "SEEDS" "SOURCES;LIBS" ${ARGN})
	add_executable(${name} ${F_SOURCES})
	target_link_libraries(${name} PRIVATE ${F_LIBS})
	target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
	target_link_options(${name} PRIVATE -fsanitize=fuzzer)
	set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
	file(APPEND ${CMAKE_BINARY_DIR}/fuzzers.txt "${name} ${F_SEEDS}\n")
endfunction()
