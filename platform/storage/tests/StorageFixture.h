/* A fresh folder for each test of the storage kit, and small helpers for files in it. */
#ifndef STORAGE_FIXTURE_H
#define STORAGE_FIXTURE_H

#include "../../support/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

#include <string>

/* Gives each test a new folder, with its path in fRoot before the body runs, and deletes it with
   its content afterwards. Make() takes a name inside that folder and returns the full path, which
   is what Read() expects. */
class Storage : public testing::Test {
protected:
	void SetUp() override
	{
		fRoot = MakeTempFolder("vilo-storage-");
		/* A fatal failure here keeps the test body from running without a folder. */
		ASSERT_FALSE(fRoot.empty());
	}

	void TearDown() override
	{
		std::string command = "rm -rf '" + fRoot + "'";
		(void)system(command.c_str());
	}

	std::string Make(const std::string& name, const char* content = "")
	{
		std::string path = fRoot + "/" + name;
		FILE* file = fopen(path.c_str(), "w");
		EXPECT_NE(file, nullptr);
		fputs(content, file);
		fclose(file);
		return path;
	}

	std::string Read(const std::string& path)
	{
		FILE* file = fopen(path.c_str(), "r");
		if (file == NULL)
			return "<missing>";
		/* Longer files are cut to 256 bytes. */
		char buffer[256];
		size_t length = fread(buffer, 1, sizeof(buffer), file);
		fclose(file);
		return std::string(buffer, length);
	}

	std::string fRoot;
};


#endif /* STORAGE_FIXTURE_H */
