# The file panel (the platform's tracker library, which LIBS names "tracker").
target_sources(be PRIVATE
	${CMAKE_CURRENT_LIST_DIR}/FilePanel.cpp
	${CMAKE_CURRENT_LIST_DIR}/PanelFolder.cpp
	${CMAKE_CURRENT_LIST_DIR}/PanelList.cpp
	${CMAKE_CURRENT_LIST_DIR}/PanelWindow.cpp
)

vilo_add_test(test_file_panel
	SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/FilePanelTest.cpp
	LIBS bedriver)
