/*
 * The sample programs, written as a programmer of the platform writes them, each built from
 * its makefile with the kit's make and run on the headless screen until it is idle: the build
 * gives no warning, and the program ends well and prints what its expected-output lists.
 * A sample is a folder of samples/ whose program has the folder's name.
 */
#include "driver/Child.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace drv = vkit::driver;

namespace {

std::vector<std::string>
Samples()
{
	std::vector<std::string> names;
	for (const auto& entry : fs::directory_iterator(VILO_SAMPLES_DIR)) {
		if (entry.is_directory())
			names.push_back(entry.path().filename().string());
	}
	std::sort(names.begin(), names.end());
	return names;
}


std::vector<std::string>
Lines(const fs::path& path)
{
	std::ifstream file(path);
	std::vector<std::string> lines;
	std::string line;
	while (std::getline(file, line))
		lines.push_back(line);
	return lines;
}


class SampleTest : public testing::TestWithParam<std::string> {};

} // namespace


TEST_P(SampleTest, BuildsWithTheKitsMakeAndRunsUntilIdle)
{
	const std::string name = GetParam();
	fs::path scratch = fs::path(testing::TempDir()) / ("sample-" + std::to_string(getpid()));
	fs::path project = scratch / name;
	fs::remove_all(scratch);
	fs::create_directories(scratch);
	fs::copy(fs::path(VILO_SAMPLES_DIR) / name, project, fs::copy_options::recursive);

	drv::ChildEnd build =
		drv::RunChild(VILO_DEVKIT_BIN_DIR "/make", {"-C", project.string()}, scratch.string());
	ASSERT_EQ(build.status, 0) << build.output << build.errors;
	EXPECT_EQ(build.errors.find("warning"), std::string::npos) << build.errors;

	drv::ChildEnd run = drv::RunChild(
		(project / "obj.x86" / name).string(), {}, scratch.string(), {"VILO_QUIT_WHEN_IDLE=1"});
	EXPECT_EQ(run.status, 0) << run.output << run.errors;
	// The expected lines, in their order, among what the program printed.
	std::istringstream output(run.output);
	std::string line;
	std::vector<std::string> lines;
	while (std::getline(output, line))
		lines.push_back(line);
	auto at = lines.begin();
	for (const std::string& expected : Lines(project / "expected-output")) {
		at = std::find(at, lines.end(), expected);
		ASSERT_NE(at, lines.end()) << "\"" << expected << "\" missing in:\n" << run.output;
	}
	fs::remove_all(scratch);
}


INSTANTIATE_TEST_SUITE_P(Samples, SampleTest, testing::ValuesIn(Samples()),
	[](const testing::TestParamInfo<std::string>& info) { return info.param; });
