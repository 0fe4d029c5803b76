/*
 * The development kit as a developer meets it: a project folder holding the
 * makefile that VILO writes and three sources, built by running "make" with
 * the kit's bin folder first on PATH, from a temporary folder.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Runs the kit's make on throwaway projects and judges it by exit status, printed text and the
// files left behind. WriteProject lays down a makefile and three sources, a test may then rewrite
// some of them, Make starts the build through RunCommand with the kit's bin folder first on PATH,
// and CompileCommands picks the compile lines out of the captured text. The built program is
// usually run from obj.x86 to show what went into it. The fixture gives a test its own temporary
// folder in fRoot and removes it afterwards, so tests share no files except the kit's own folder,
// which they must leave as it was.
extern char** environ;

namespace {

// Both paths are fixed when the test is compiled. They are pasted into PATH and into single-quoted
// shell text below, so they must hold neither a colon nor a single quote.
const std::string kDevKit = VILO_DEVKIT_DIR;
const std::string kDevKitBin = VILO_DEVKIT_BIN_DIR;


// The status is the exit code of the program, 128 plus the signal number if a signal ended it, or
// -1 if no pipe could be made. 126 and 127 also come from RunCommand's child, when it can't enter
// the folder or can't start the program.
struct RunResult {
	int status;
	std::string output;
};


// Runs argv in cwd with PATH set to path; stdout and stderr are captured
// together. Variables that would change how make behaves are cleared.
RunResult
RunCommand(const std::vector<std::string>& argv, const fs::path& cwd, const std::string& path)
{
	// Names are compared whole, so a variable that merely begins with CC or PATH is passed on.
	// Without this filter a test run that was itself started by make would hand its own MAKEFLAGS
	// and MAKELEVEL to the make under test.
	std::vector<std::string> env;
	for (char** entry = environ; *entry != NULL; entry++) {
		std::string variable = *entry;
		std::string name = variable.substr(0, variable.find('='));
		if (name == "PATH" || name == "MAKEFLAGS" || name == "MFLAGS" || name == "MAKELEVEL"
			|| name == "CXXFLAGS" || name == "CFLAGS" || name == "CPPFLAGS" || name == "LDFLAGS"
			|| name == "CXX" || name == "CC")
			continue;
		env.push_back(variable);
	}
	// The inherited PATH was dropped above, so this is the one entry a lookup can find.
	env.push_back("PATH=" + path);
	std::vector<char*> envp;
	// The pointers lead into the strings of env, so env must not grow or change after this loop.
	// The same holds for args below, which is a copy because execvp wants writable character
	// pointers.
	for (std::string& variable : env)
		envp.push_back(variable.data());
	envp.push_back(NULL);
	std::vector<std::string> args = argv;
	std::vector<char*> argp;
	for (std::string& arg : args)
		argp.push_back(arg.data());
	argp.push_back(NULL);

	int fds[2];
	if (pipe(fds) != 0)
		return {-1, "pipe failed"};
	pid_t pid = fork();
	if (pid == 0) {
		// Both outputs go into one pipe, so the text arrives in the order it was written and tests
		// can search errors and commands in one string.
		dup2(fds[1], 1);
		dup2(fds[1], 2);
		// The originals are closed after the duplication, which leaves descriptors 1 and 2 as the
		// child's hold on the pipe. A leftover write end would keep the parent's read loop
		// waiting.
		close(fds[0]);
		close(fds[1]);
		if (chdir(cwd.c_str()) != 0)
			_exit(126);
		// Set before execvp because execvp searches the PATH of the calling process: "make" has to
		// be looked up in the path given here, not in the test's own.
		environ = envp.data();
		execvp(argp[0], argp.data());
		// Reached when execvp fails. _exit leaves out the exit handlers and the buffered output
		// that the child copied from the test program at the fork.
		_exit(127);
	}
	// The parent's copy of the write end has to go, or read would not report the end of the output
	// after the child is done.
	close(fds[1]);
	std::string output;
	char buffer[4096];
	ssize_t count;
	// The pipe is emptied before waitpid. The other way round, a child with more output than the
	// pipe holds would block in write while the parent waits for it. There is no time limit: a
	// program that doesn't end holds up the test.
	while ((count = read(fds[0], buffer, sizeof(buffer))) > 0)
		output.append(buffer, count);
	close(fds[0]);
	int status = 0;
	waitpid(pid, &status, 0);
	if (WIFEXITED(status))
		return {WEXITSTATUS(status), output};
	// A program ended by signal 11, for example, is reported as 139.
	return {128 + WTERMSIG(status), output};
}


std::string
DefaultPath()
{
	// The kit's folder comes first so that "make" means the kit's. The rest of PATH stays behind
	// it, since the compiler, readelf and GNU make are found there.
	const char* path = getenv("PATH");
	return kDevKitBin + ":" + (path != NULL ? path : "/usr/bin:/bin");
}


std::string
ReadFile(const fs::path& path)
{
	// A file that can't be opened reads as an empty string, so a missing file shows up in the
	// caller's comparison or search.
	std::ifstream in(path, std::ios::binary);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}


void
WriteFile(const fs::path& path, const std::string& text, fs::perms mode = fs::perms::none)
{
	// Missing parent folders are made here, so callers can write "inc/Extra.h" or a file of a new
	// project without preparing the folder.
	fs::create_directories(path.parent_path());
	// The stream is a temporary: it is flushed and closed at the end of this statement, before the
	// mode changes and before a caller runs make or the file itself. An existing file is replaced.
	std::ofstream(path, std::ios::binary) << text;
	// perms::none stands for "leave the default mode"; scripts that are to be run pass owner_all.
	if (mode != fs::perms::none)
		fs::permissions(path, mode);
}


// The makefile exactly as VILO writes it for a project.
std::string
MakefileText(const std::string& name, const std::string& author)
{
	// Tests find lines in this text by their exact spelling, blanks included: "TYPE= APP" but
	// "DEBUGGER =". A change of spacing here has to be made in their search strings too. The name
	// goes in without quoting, so "My App" turns NAME into two words and SRCS into six.
	return "## BeOS Makefile for " + name
		+ " ##\n"
		  "## Author: "
		+ author
		+ "\n"
		  "## Created by VILO (https://vilo.example.org)\n\n"
		  "## Application Specific Settings ---------------------------------------------\n\n"
		  "# specify the name of the binary\n"
		  "NAME= "
		+ name
		+ "\n"
		  "# specify the type of binary\n"
		  "#\tAPP:\tApplication\n"
		  "#\tSHARED:\tShared library or add-on\n"
		  "#\tSTATIC:\tStatic library archive\n"
		  "#\tDRIVER: Kernel Driver\n"
		  "TYPE= APP\n\n"
		  "#\tspecify the source files to use\n"
		  "#\tNote that spaces in folder names do not work well with this makefile.\n"
		  "SRCS= "
		+ name + ".cpp " + name + "Window.cpp " + name
		+ "View.cpp\n"
		  "# end of srcs\n\n"
		  "#\tspecify the resource files to use\n"
		  "RSRCS= \n\n"
		  "#\tspecify additional libraries to link against\n"
		  "LIBS= be root\n\n"
		  "#\tspecify additional paths to directories \n"
		  "LIBPATHS=\n\n"
		  "#\tadditional paths to look for system headers\n"
		  "SYSTEM_INCLUDE_PATHS =\n\n"
		  "#\tadditional paths to look for local headers\n"
		  "LOCAL_INCLUDE_PATHS =\n\n"
		  "#\tspecify the level of optimization that you desire - NONE, SOME, FULL\n"
		  "OPTIMIZE=\n\n"
		  "#\tspecify any preprocessor symbols to be defined.  \n"
		  "DEFINES=\n\n"
		  "#\tspecify special warning levels - NONE, ALL\n"
		  "WARNINGS = ALL\n\n"
		  "#\tspecify whether image symbols will be created\n"
		  "SYMBOLS = TRUE\n\n"
		  "#\tspecify debug settings\n"
		  "DEBUGGER =\n\n"
		  "#\tspecify additional compiler flags for all files\n"
		  "COMPILER_FLAGS =\n\n"
		  "#\tspecify additional linker flags\n"
		  "LINKER_FLAGS =\n\n"
		  "## include the makefile-engine\n"
		  "include /boot/develop/etc/makefile-engine\n";
}


// Three sources in the roles of VILO's application, window and view; the
// program says what it was built with.
std::map<std::string, std::string>
SourceFiles(const std::string& name)
{
	// The main source calls a function from each of the other two, so the program links when all
	// three objects are there. BString and BRect draw in the kit. The rectangle runs from 0 to 99,
	// its IntegerWidth is 99, and the added 1 gives the "width 100" that tests expect.
	// Optimization, SHOUT and LOUDER append their words in that order, after the width.
	return {
		{name + ".cpp",
			"#include <stdio.h>\n"
			"#include <String.h>\n"
			"const char* WindowText();\n"
			"int ViewWidth();\n"
			"int\nmain()\n{\n"
			"\tBString text(\"Hello from Tester: \");\n"
			"\ttext << WindowText() << \", width \" << ViewWidth();\n"
			"#ifdef __OPTIMIZE__\n\ttext << \", optimized\";\n#endif\n"
			"#ifdef SHOUT\n\ttext << \", SHOUT\";\n#endif\n"
			"#ifdef LOUDER\n\ttext << \", LOUDER\";\n#endif\n"
			"\tprintf(\"%s\\n\", text.String());\n"
			"\treturn 0;\n}\n"},
		{name + "Window.cpp", "const char*\nWindowText()\n{\n\treturn \"window\";\n}\n"},
		{name + "View.cpp",
			"#include <Rect.h>\n"
			"int\nViewWidth()\n{\n\treturn BRect(0, 0, 99, 49).IntegerWidth() + 1;\n}\n"},
	};
}


void
WriteProject(const fs::path& folder, const std::string& name)
{
	WriteFile(folder / "makefile", MakefileText(name, "Tester"));
	for (const auto& [file, text] : SourceFiles(name))
		WriteFile(folder / file, text);
}


// A line counts as a compile command if "-c" is one of its words, so link lines drop out. Words
// are split at blanks without regard to quotes, which means a quoted name holding a blank would
// come apart.
std::vector<std::vector<std::string>>
CompileCommands(const std::string& output)
{
	std::vector<std::vector<std::string>> commands;
	std::istringstream lines(output);
	std::string line;
	while (std::getline(lines, line)) {
		std::istringstream words(line);
		std::vector<std::string> command;
		std::string word;
		while (words >> word)
			command.push_back(word);
		for (const std::string& w : command) {
			if (w == "-c") {
				commands.push_back(command);
				// Stops at the first "-c", so that one line is counted once.
				break;
			}
		}
	}
	return commands;
}


// Compares whole words, so looking for "-g" is not satisfied by a longer option that starts the
// same way.
bool
Has(const std::vector<std::string>& words, const std::string& word)
{
	for (const std::string& w : words) {
		if (w == word)
			return true;
	}
	return false;
}


// Every file below root with its modification time, leaving out one folder.
std::map<std::string, fs::file_time_type>
Snapshot(const fs::path& root, const fs::path& leaveOut = fs::path())
{
	// Two snapshots compare equal when the same paths exist with the same times, so a file added,
	// removed or rewritten in between makes them differ. Folders are recorded as well; the root
	// itself is not.
	std::map<std::string, fs::file_time_type> files;
	fs::recursive_directory_iterator end;
	for (auto it = fs::recursive_directory_iterator(root); it != end; ++it) {
		// The folder left out is neither recorded nor entered. The comparison is by spelling, so
		// leaveOut has to be built from the same root path.
		if (!leaveOut.empty() && it->path() == leaveOut) {
			it.disable_recursion_pending();
			continue;
		}
		files[it->path().string()] = fs::last_write_time(it->path());
	}
	return files;
}


std::vector<std::string>
Listing(const fs::path& folder)
{
	std::vector<std::string> names;
	for (const auto& entry : fs::directory_iterator(folder))
		names.push_back(entry.path().filename().string());
	// A directory is read in no particular order, so the names are sorted to be comparable with a
	// fixed list. The order is by byte: capitals come before small letters, and "Hello.cpp" before
	// "HelloView.cpp".
	std::sort(names.begin(), names.end());
	return names;
}


class DevKitTest : public testing::Test {
protected:
	void SetUp() override
	{
		// mkdtemp writes the chosen letters over the six X in place, so it needs a string it may
		// change, and that string is the folder's name afterwards.
		std::string pattern = (fs::temp_directory_path() / "vilo-devkit-XXXXXX").string();
		ASSERT_NE(mkdtemp(pattern.data()), nullptr);
		fRoot = pattern;
	}

	void TearDown() override
	{
		// With an error code remove_all reports failure without throwing, so a file that can't be
		// deleted doesn't fail the test.
		std::error_code ignored;
		fs::remove_all(fRoot, ignored);
	}

	// Arguments go to the program directly, without a shell, so quotes and blanks in them need no
	// escaping.
	RunResult Make(const fs::path& folder, std::vector<std::string> args = {})
	{
		args.insert(args.begin(), "make");
		return RunCommand(args, folder, DefaultPath());
	}

	fs::path fRoot;
};


TEST_F(DevKitTest, BuildsRunsRebuildsWhatChangedAndCleans)
{
	fs::path project = fRoot / "projects" / "Hello";
	WriteProject(project, "Hello");
	// Kept for the comparison after the build, which must not rewrite the project's makefile.
	std::string makefile = ReadFile(project / "makefile");

	RunResult build = Make(project);
	ASSERT_EQ(build.status, 0) << build.output;
	EXPECT_EQ(CompileCommands(build.output).size(), 3u) << build.output;
	RunResult run = RunCommand({"./Hello"}, project / "obj.x86", DefaultPath());
	EXPECT_EQ(run.status, 0);
	EXPECT_EQ(run.output, "Hello from Tester: window, width 100\n");

	// The project folder gains obj.x86 and nothing else; the makefile is unchanged.
	EXPECT_EQ(Listing(project),
		(std::vector<std::string>{
			"Hello.cpp", "HelloView.cpp", "HelloWindow.cpp", "makefile", "obj.x86"}));
	EXPECT_EQ(ReadFile(project / "makefile"), makefile);

	// Nothing has changed since the first build, so a compile command here would mean that a
	// dependency is wrongly seen as out of date.
	RunResult again = Make(project);
	ASSERT_EQ(again.status, 0);
	EXPECT_TRUE(CompileCommands(again.output).empty()) << again.output;

	auto objectTime = fs::last_write_time(project / "obj.x86" / "HelloWindow.o");
	// The source is dated two seconds after its own object. Setting the time, rather than writing
	// the file again, makes it newer for certain, however coarse the file system's clock is, and
	// without a pause.
	fs::last_write_time(project / "HelloWindow.cpp", objectTime + std::chrono::seconds(2));
	RunResult touched = Make(project);
	ASSERT_EQ(touched.status, 0) << touched.output;
	auto commands = CompileCommands(touched.output);
	ASSERT_EQ(commands.size(), 1u) << touched.output;
	EXPECT_TRUE(Has(commands[0], "HelloWindow.cpp")) << touched.output;
	// The program must also have survived the partial rebuild.
	EXPECT_EQ(RunCommand({"./Hello"}, project / "obj.x86", DefaultPath()).status, 0);

	RunResult clean = Make(project, {"clean"});
	EXPECT_EQ(clean.status, 0) << clean.output;
	EXPECT_FALSE(fs::exists(project / "obj.x86"));
	EXPECT_TRUE(fs::exists(project / "HelloWindow.cpp"));
}


// One line of the makefile changed, or a source added or replaced, and what
// the build must then do.
struct VariableCase {
	// The label becomes part of the test's name, so it has to be unique and made of letters and
	// digits.
	const char* label;
	// A key is found at its first occurrence that is followed by a line end, and must be present.
	// The replacement may span several lines.
	std::map<std::string, std::string> lines; // makefile line -> replacement
	std::map<std::string, std::string> files; // extra or replaced files
	// A case that must not build has no program to run, so it goes with a NULL programSays.
	bool builds;
	const char* programSays; // part of the program's output; NULL: not run
	// These words must be in each compile command that make prints, and those of compileLacks in
	// none of them.
	std::vector<std::string> compileHas;
	std::vector<std::string> compileLacks;
	const char* makeSays;         // part of make's output
	// Has a default, so that a case can leave out this last value.
	const char* makeLacks = NULL; // not in make's output
};


// GoogleTest finds this function by its name and argument type and uses it to print the parameter;
// otherwise it would show the raw bytes of the struct. It has to stay in the namespace of
// VariableCase.
void
PrintTo(const VariableCase& value, std::ostream* out)
{
	*out << value.label;
}


class DevKitVariableTest : public DevKitTest, public testing::WithParamInterface<VariableCase> {};


TEST_P(DevKitVariableTest, MakefileVariablesAreHonoured)
{
	const VariableCase& variant = GetParam();
	fs::path project = fRoot / "Demo";
	WriteProject(project, "Demo");
	std::string makefile = ReadFile(project / "makefile");
	for (const auto& [line, replacement] : variant.lines) {
		// The line end is part of the search but not of the replacement below. "OPTIMIZE="
		// followed by a line end becomes "OPTIMIZE= FULL" and keeps that line end.
		size_t at = makefile.find(line + "\n");
		// A key that no longer matches stops the test here; otherwise the case would go on with an
		// unchanged makefile.
		ASSERT_NE(at, std::string::npos) << line;
		makefile.replace(at, line.size(), replacement);
	}
	WriteFile(project / "makefile", makefile);
	for (const auto& [file, text] : variant.files)
		WriteFile(project / file, text);

	RunResult build = Make(project);
	// Compares success with the expectation, so any nonzero status counts as a refused build. The
	// text in makeSays then tells whether it failed for the intended reason.
	ASSERT_EQ(build.status == 0, variant.builds) << build.output;
	if (variant.makeSays != NULL) {
		EXPECT_NE(build.output.find(variant.makeSays), std::string::npos) << build.output;
	}
	if (variant.makeLacks != NULL) {
		EXPECT_EQ(build.output.find(variant.makeLacks), std::string::npos) << build.output;
	}
	for (const auto& command : CompileCommands(build.output)) {
		for (const std::string& flag : variant.compileHas)
			EXPECT_TRUE(Has(command, flag)) << flag << " missing in:\n" << build.output;
		for (const std::string& flag : variant.compileLacks)
			EXPECT_FALSE(Has(command, flag)) << flag << " present in:\n" << build.output;
	}
	if (variant.programSays != NULL) {
		RunResult run = RunCommand({"./Demo"}, project / "obj.x86", DefaultPath());
		EXPECT_EQ(run.status, 0);
		EXPECT_NE(run.output.find(variant.programSays), std::string::npos) << run.output;
	}
}


// The header is meant to lie in inc, away from the source that includes it, so it is found when
// LOCAL_INCLUDE_PATHS names that folder. The same two files serve the case that builds and the
// case that must fail.
const char* kViewWithExtra = "#include \"Extra.h\"\n"
							 "int\nViewWidth()\n{\n\treturn EXTRA_WIDTH;\n}\n";
// A system library that neither the kit nor a sanitizer runtime brings in.
const char* kWindowWithCrypt = "extern \"C\" const char* crypt_preferred_method(void);\n"
							   "const char*\nWindowText()\n{\n\treturn crypt_preferred_method() "
							   "!= 0 ? \"crypt\" : \"none\";\n}\n";

// The values follow the order of the fields in VariableCase. A programSays that ends in a line end
// is the stricter form: "width 100\n" rules out ", optimized" or ", SHOUT" after the width, while
// "width 100" alone allows them. ProgramInTargetDir does not run its program, because the test
// starts ./Demo in obj.x86 and that one is built in out. It also puts TARGET_DIR in place of the
// LINKER_FLAGS line, since the makefile has no TARGET_DIR line to change.
INSTANTIATE_TEST_SUITE_P(Cases, DevKitVariableTest,
	testing::Values(VariableCase{"AsWritten", {}, {}, true, "window, width 100\n",
						{"-Wall", "-g", "-isystem"}, {"-O0", "-O1", "-O2", "-O3", "-w"}, NULL},
		VariableCase{"WarningsNone", {{"WARNINGS = ALL", "WARNINGS = NONE"}}, {}, true,
			"width 100", {"-w"}, {"-Wall"}, NULL},
		VariableCase{"Defines", {{"DEFINES=", "DEFINES= SHOUT LOUDER=1"}}, {}, true,
			"width 100, SHOUT, LOUDER", {"-DSHOUT", "-DLOUDER=1"}, {}, NULL},
		VariableCase{"OptimizeFull", {{"OPTIMIZE=", "OPTIMIZE= FULL"}}, {}, true,
			"width 100, optimized", {"-O3"}, {}, NULL},
		VariableCase{"OptimizeSome", {{"OPTIMIZE=", "OPTIMIZE= SOME"}}, {}, true,
			"width 100, optimized", {"-O1"}, {}, NULL},
		VariableCase{"DebuggerTurnsOptimizationOff",
			{{"OPTIMIZE=", "OPTIMIZE= FULL"}, {"DEBUGGER =", "DEBUGGER = TRUE"}}, {}, true,
			"width 100\n", {"-O0", "-g"}, {"-O3"}, NULL},
		VariableCase{"LocalIncludePaths", {{"LOCAL_INCLUDE_PATHS =", "LOCAL_INCLUDE_PATHS = inc"}},
			{{"DemoView.cpp", kViewWithExtra}, {"inc/Extra.h", "#define EXTRA_WIDTH 42\n"}}, true,
			"width 42", {"-iquote"}, {}, NULL},
		VariableCase{"LocalHeaderNotFoundWithoutPath", {},
			{{"DemoView.cpp", kViewWithExtra}, {"inc/Extra.h", "#define EXTRA_WIDTH 42\n"}}, false,
			NULL, {}, {}, "Extra.h"},
		VariableCase{"ExtraSystemLibrary", {{"LIBS= be root", "LIBS= be root crypt"}},
			{{"DemoWindow.cpp", kWindowWithCrypt}}, true, "crypt, width 100", {}, {}, "-lcrypt"},
		VariableCase{"SystemLibraryMissing", {}, {{"DemoWindow.cpp", kWindowWithCrypt}}, false,
			NULL, {}, {}, "crypt_preferred_method"},
		VariableCase{"WithoutBeTheKitIsNotLinked", {{"LIBS= be root", "LIBS= root"}}, {}, false,
			NULL, {}, {}, "BString"},
		VariableCase{"CompilerAndLinkerFlags",
			{{"COMPILER_FLAGS =", "COMPILER_FLAGS = -DSHOUT"},
				{"LINKER_FLAGS =", "LINKER_FLAGS = -Wl,--defsym=vilo_linker_flag=0"}},
			{}, true, "SHOUT", {"-DSHOUT"}, {}, "--defsym=vilo_linker_flag=0"},
		VariableCase{"DriverRefused", {{"TYPE= APP", "TYPE= DRIVER"}}, {}, false, NULL, {}, {},
			"kernel drivers"},
		VariableCase{"UnknownOptimizeRefused", {{"OPTIMIZE=", "OPTIMIZE= MAX"}}, {}, false, NULL,
			{}, {}, "OPTIMIZE must be NONE, SOME, FULL or empty"},
		// The engine as the makefiles of each release include it.
		VariableCase{"EngineOfTheLaterReleases",
			{{"include /boot/develop/etc/makefile-engine",
				"include /boot/system/develop/etc/makefile-engine"}},
			{}, true, "window, width 100\n", {}, {}, NULL},
		VariableCase{"EngineFoundByFindpaths",
			{{"include /boot/develop/etc/makefile-engine",
				"DEVEL_DIRECTORY := \\\n\t$(shell findpaths -r \"makefile_engine\" "
				"B_FIND_PATH_DEVELOP_DIRECTORY)\ninclude $(DEVEL_DIRECTORY)/etc/makefile-engine"}},
			{}, true, "window, width 100\n", {}, {}, NULL, "not found"},
		VariableCase{"EngineUnderBuildHome",
			{{"include /boot/develop/etc/makefile-engine",
				"include $(BUILDHOME)/etc/makefile-engine"}},
			{}, true, "window, width 100\n", {}, {}, NULL},
		// Every library name of the platform is the kit, the C or the C++ library here.
		VariableCase{"LibraryNamesOfThePlatform",
			{{"LIBS= be root",
				"LIBS= root tracker be translation textencoding device game media network "
				"bnetapi stdc++ stdc++.r4 supc++ $(STDCPPLIBS)"}},
			{}, true, "window, width 100\n", {}, {}, "-lsupc++", "-ltracker"},
		VariableCase{"UnknownLibraryNamed", {{"LIBS= be root", "LIBS= be root nosuchlibrary"}}, {},
			false, NULL, {}, {}, "LIBS names \"nosuchlibrary\""},
		VariableCase{"ProgramInTargetDir", {{"LINKER_FLAGS =", "TARGET_DIR = out"}}, {}, true,
			NULL, {}, {}, "-o out/Demo"}),
	[](const testing::TestParamInfo<VariableCase>& info) { return info.param.label; });


TEST_F(DevKitTest, StaticAndSharedLibrariesAreWhatTheyClaim)
{
	for (const char* type : {"STATIC", "SHARED"}) {
		fs::path project = fRoot / type;
		WriteProject(project, "Lib");
		std::string makefile = ReadFile(project / "makefile");
		// 9 is the length of "TYPE= APP".
		makefile.replace(makefile.find("TYPE= APP"), 9, std::string("TYPE= ") + type);
		WriteFile(project / "makefile", makefile);
		RunResult build = Make(project);
		ASSERT_EQ(build.status, 0) << build.output;
		// The library is called by the bare NAME, without a suffix or a "lib" in front, so its
		// type has to be told from its contents.
		std::string built = ReadFile(project / "obj.x86" / "Lib");
		if (std::string(type) == "STATIC") {
			// The eight bytes with which an ar archive begins.
			EXPECT_EQ(built.substr(0, 8), "!<arch>\n");
		} else {
			// Makes sure that the bytes read below, up to index 16, exist.
			ASSERT_GT(built.size(), 18u);
			// The literal is in two parts because a hexadecimal escape takes in every hex digit
			// that follows: written as one, the E would become part of the number.
			EXPECT_EQ(built.substr(0, 4),
				"\x7f"
				"ELF");
			// An ELF file starts with 16 bytes of identification, and the file's type follows. Its
			// low byte comes first on a little-endian machine, so index 16 holds the 3 of ET_DYN.
			EXPECT_EQ(built[16], 3) << "not a shared object (ET_DYN)";
			EXPECT_EQ(build.output.find("libbe.a"), std::string::npos)
				<< "a shared library must not carry a copy of the kit:\n"
				<< build.output;
		}
	}
}


// A program links the kit without the kit's debugging information, which made most of the
// time of its link; DEBUGGER = TRUE links it with it, so that a debugger steps into the kit's
// sources. Either program runs the same.
TEST_F(DevKitTest, TheKitsDebugInformationOnlyWithDebugger)
{
	for (bool debugger : {false, true}) {
		// Two folders, so that the second build can't reuse objects or a program from the first.
		fs::path project = fRoot / (debugger ? "Debugger" : "Plain");
		WriteProject(project, "Demo");
		if (debugger) {
			std::string makefile = ReadFile(project / "makefile");
			// The search text is 11 characters long with its line end, and 10 are replaced, so the
			// line end stays.
			makefile.replace(makefile.find("DEBUGGER =\n"), 10, "DEBUGGER = TRUE");
			WriteFile(project / "makefile", makefile);
		}
		RunResult build = Make(project);
		ASSERT_EQ(build.status, 0) << build.output;
		RunResult run = RunCommand({"./Demo"}, project / "obj.x86", DefaultPath());
		EXPECT_EQ(run.status, 0);
		EXPECT_EQ(run.output, "Hello from Tester: window, width 100\n");

		// The source files that the program's line tables name: its own, and the kit's
		// only with the kit's debugging information.
		RunResult files = RunCommand(
			{"readelf", "--string-dump=.debug_line_str", "obj.x86/Demo"}, project, DefaultPath());
		ASSERT_EQ(files.status, 0) << files.output;
		// The program's own source must be named in both builds. This shows that the dump has
		// contents; without it, the absence of the kit's file in the plain build would prove
		// nothing.
		EXPECT_NE(files.output.find("DemoWindow.cpp"), std::string::npos) << files.output;
		// The project has no String.cpp, so the name can only come from the kit. Comparing with
		// debugger checks presence in one round and absence in the other.
		EXPECT_EQ(files.output.find("String.cpp") != std::string::npos, debugger)
			<< (debugger ? "DEBUGGER = TRUE" : "as written") << ":\n"
			<< build.output;
	}
}


TEST_F(DevKitTest, NameWithBlanksFailsAndWritesNothing)
{
	fs::path project = fRoot / "projects" / "My App";
	WriteProject(project, "My App");
	WriteFile(fRoot / "projects" / "other.txt", "untouched\n");
	// Taken before make runs. The project folder is compared by its names, while the rest of fRoot
	// and the kit are compared with their times as well, so that a rewritten file is noticed too.
	std::vector<std::string> before = Listing(project);
	auto outside = Snapshot(fRoot, project);
	auto devkit = Snapshot(kDevKit);

	RunResult build = Make(project);
	EXPECT_NE(build.status, 0);
	EXPECT_NE(build.output.find("NAME must be one word without blanks"), std::string::npos)
		<< build.output;

	EXPECT_EQ(Listing(project), before);
	// The neighbouring other.txt is part of this comparison: a name taken apart at its blank must
	// not lead make outside the project.
	EXPECT_EQ(Snapshot(fRoot, project), outside);
	EXPECT_EQ(Snapshot(kDevKit), devkit);

	// compile.sh starts with "make clean": that still works.
	RunResult clean = Make(project, {"clean"});
	EXPECT_EQ(clean.status, 0) << clean.output;
}


// Names that the shell or the compiler would read as commands or options go to them as
// single words: each project either builds and runs, or make refuses it; none runs
// anything else (here: makes a file X).
TEST_F(DevKitTest, FileNamesWithShellCharactersRunNothingElse)
{
	// The X in most names is a telltale. If a shell saw "a>X" unquoted, it would create X by
	// redirection, and a compiler that took "-oX" for an option would write its output there.
	struct {
		const char* name;
		bool builds;
	} cases[] = {
		{"it's", true},
		{"say\"hi\"", true},
		{"a`>X`b", true},
		{"a&>X", true},
		{"a>X", true},
		{"-oX", true},
		{"Ünïcødé", true},
		{"a;>X;b", false},
		{"a|>X", false},
		// make reads this target as a member of an archive.
		{"(x)", false},
	};
	for (const auto& c : cases) {
		// The name serves for the project folder, the sources and the program at once.
		fs::path project = fRoot / "projects" / c.name;
		WriteProject(project, c.name);
		RunResult build = Make(project);
		EXPECT_EQ(build.status == 0, c.builds) << c.name << "\n" << build.output;
		if (c.builds) {
			// Started without a shell, so the name is taken literally; the "./" keeps execvp from
			// searching PATH.
			RunResult run =
				RunCommand({std::string("./") + c.name}, project / "obj.x86", DefaultPath());
			EXPECT_EQ(run.output, "Hello from Tester: window, width 100\n") << c.name;
		}
		// Searches the whole temporary folder, not just this project, for a file called exactly X.
		// The folders of earlier cases are still there and are looked through again.
		for (const auto& entry : fs::recursive_directory_iterator(fRoot))
			EXPECT_NE(entry.path().filename(), "X") << c.name << ": " << entry.path();
		// Cleaning has to work for the refused names as well.
		EXPECT_EQ(Make(project, {"clean"}).status, 0) << c.name;
	}
}


TEST_F(DevKitTest, StandInPassesArgumentsAndStatusThrough)
{
	fs::path project = fRoot / "Hello";
	WriteProject(project, "Hello");

	// With -q make runs nothing and answers by its status: 1 means that something would have to be
	// built, 0 that all is up to date.
	RunResult question = Make(project, {"-q"});
	EXPECT_EQ(question.status, 1) << question.output;

	RunResult dryRun = Make(project, {"-n"});
	EXPECT_EQ(dryRun.status, 0);
	EXPECT_EQ(CompileCommands(dryRun.output).size(), 3u) << dryRun.output;
	// A dry run prints the three compile commands but must not even create the output folder.
	EXPECT_FALSE(fs::exists(project / "obj.x86"));

	RunResult unknown = Make(project, {"nosuchgoal"});
	EXPECT_EQ(unknown.status, 2);
	EXPECT_NE(unknown.output.find("No rule to make target 'nosuchgoal'"), std::string::npos)
		<< unknown.output;

	// An argument with a blank stays one argument.
	RunResult defines = Make(project, {"DEFINES=SHOUT LOUDER"});
	// The runs before this one built nothing, so all three sources are compiled here, with the
	// DEFINES of the command line in place of the makefile's empty one.
	ASSERT_EQ(defines.status, 0) << defines.output;
	EXPECT_EQ(RunCommand({"./Hello"}, project / "obj.x86", DefaultPath()).output,
		"Hello from Tester: window, width 100, SHOUT, LOUDER\n");

	// -C and -f reach the project's makefile wherever it is and whatever its name.
	fs::rename(project / "makefile", project / "build.mk");
	// Started from the parent folder, with a makefile name that make would not look for by itself,
	// so both options have to be understood. "clean" comes first because the project is already
	// built, and without it no compile commands would appear.
	RunResult elsewhere = RunCommand(
		{"make", "-C", "Hello", "-f", "build.mk", "clean", "default"}, fRoot, DefaultPath());
	EXPECT_EQ(elsewhere.status, 0) << elsewhere.output;
	EXPECT_EQ(CompileCommands(elsewhere.output).size(), 3u) << elsewhere.output;
	RunResult longForm = Make(project, {"--file=build.mk", "-q"});
	// The build just before left everything up to date, so status 0 shows that the long form
	// reached the same makefile and objects.
	EXPECT_EQ(longForm.status, 0) << longForm.output;
}


TEST_F(DevKitTest, StandInNeverRunsItself)
{
	fs::path project = fRoot / "Hello";
	WriteProject(project, "Hello");

	// A copy of the kit ahead of the original: both are skipped, GNU make runs.
	fs::path copy = fRoot / "copy";
	fs::create_directories(copy);
	// Copies the contents of the kit into the folder, so the copy's make is at copy/bin/make.
	fs::copy(kDevKit, copy, fs::copy_options::recursive);
	RunResult copies =
		RunCommand({"make"}, project, (copy / "bin").string() + ":" + DefaultPath());
	EXPECT_EQ(copies.status, 0) << copies.output;
	EXPECT_TRUE(fs::exists(project / "obj.x86" / "Hello"));

	// Through a link elsewhere on PATH it still finds its engine, then GNU make.
	fs::create_directories(fRoot / "links");
	fs::create_symlink(kDevKitBin + "/make", fRoot / "links" / "make");
	RunResult linked = RunCommand(
		{"make", "clean", "default"}, project, (fRoot / "links").string() + ":" + DefaultPath());
	EXPECT_EQ(linked.status, 0) << linked.output;
	// The project was built in the step before; three compile commands show that both "clean" and
	// "default" were carried out.
	EXPECT_EQ(CompileCommands(linked.output).size(), 3u) << linked.output;

	// Another "make" that hands back to the stand-in ends with an error
	// instead of going round for ever.
	WriteFile(fRoot / "loop" / "make", "#!/bin/sh\nexec '" + kDevKitBin + "/make' \"$@\"\n",
		fs::perms::owner_all);
	// The script stands between the kit's folder and the rest of PATH, so it is the first other
	// "make" to be found, ahead of the real one.
	RunResult loop = RunCommand({"make", "clean"}, project,
		kDevKitBin + ":" + (fRoot / "loop").string() + ":" + DefaultPath());
	EXPECT_EQ(loop.status, 2);
	EXPECT_NE(loop.output.find("found itself instead of GNU make"), std::string::npos)
		<< loop.output;
}


// With its standard output in a file, as compile.sh has it, make puts the compilers' and its
// own error output there too, each diagnostic after the command that wrote it, and still on
// the error output; sharing one place, both are written once.
TEST_F(DevKitTest, ErrorOutputReachesTheLogInOrder)
{
	fs::path project = fRoot / "Hello";
	WriteProject(project, "Hello");
	// Replaces one source by one that compiles with a warning and, below, another by one that
	// fails, so that both kinds of diagnostic appear in a single build.
	WriteFile(project / "HelloWindow.cpp",
		"const char*\nWindowText()\n{\n\tint unused = 0;\n\treturn \"window\";\n}\n");
	WriteFile(project / "HelloView.cpp", "int\nViewWidth()\n{\n\treturn nothing;\n}\n");

	// The shell is needed to send the two outputs to different files, as RunCommand itself joins
	// them.
	RunResult apart =
		RunCommand({"sh", "-c", "make > build.log 2> errors.log"}, project, DefaultPath());
	EXPECT_EQ(apart.status, 2) << apart.output;
	std::string log = ReadFile(project / "build.log");
	std::string errors = ReadFile(project / "errors.log");
	// Line and column of the word "nothing": it is on the fourth line, where the tab counts as
	// eight columns, "return" takes 9 to 14 and a blank 15, so the word begins at 16. In the same
	// way "unused" begins at 13.
	const std::string error = "HelloView.cpp:4:16: error: ";
	const std::string warning = "HelloWindow.cpp:4:13: warning: unused variable";
	const std::string stop = "make: *** [";
	for (const std::string& line : {error, warning, stop}) {
		EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
		EXPECT_NE(errors.find(line), std::string::npos) << line << "\n" << errors;
	}
	size_t command = log.find("-c HelloView.cpp");
	ASSERT_NE(command, std::string::npos) << log;
	EXPECT_LT(command, log.find(error)) << log;
	EXPECT_LT(log.find("-c HelloWindow.cpp"), log.find(warning)) << log;
	// The commands belong to standard output, so they must not turn up in the error file.
	EXPECT_EQ(errors.find("-c HelloView.cpp"), std::string::npos) << errors;
	// Written once each, in one piece.
	EXPECT_EQ(errors.find(error), errors.rfind(error)) << errors;
	// The source line that the compiler quotes below its message must have come through whole.
	EXPECT_NE(errors.find("return nothing;\n"), std::string::npos) << errors;

	// Here both outputs are the same pipe. HelloView.cpp has no object yet, so it is compiled and
	// fails again, and its message must not appear twice.
	RunResult together = Make(project);
	EXPECT_EQ(together.status, 2);
	size_t first = together.output.find(error);
	ASSERT_NE(first, std::string::npos) << together.output;
	EXPECT_EQ(together.output.find(error, first + 1), std::string::npos) << together.output;
}


// As many jobs as there are cores, the output of each target kept together, unless the
// arguments or MAKEFLAGS choose.
TEST_F(DevKitTest, BuildsWithEveryCoreUnlessToldOtherwise)
{
	fs::path project = fRoot / "Flags";
	// Builds nothing: the recipe prints the flags as make itself sees them, in brackets.
	WriteFile(project / "makefile", "all:\n\t@echo \"[$(MAKEFLAGS)]\"\nclean:\n");
	// On a machine with 8 cores this is "-j8", the number of jobs expected when nobody chooses
	// one.
	const std::string cores = "-j" + std::to_string(sysconf(_SC_NPROCESSORS_ONLN));
	// The text in present must appear in the output; absent must not, and an empty one is not
	// checked. "kj1" in the table is the form without a dash that make uses when it hands its
	// flags to another make.
	struct {
		const char* command;
		std::string present;
		std::string absent;
	} cases[] = {
		{"make", cores + " -Otarget", ""},
		{"make -j2", " -j2 -Otarget", cores},
		{"make --jobs=2", " -j2 -Otarget", cores},
		{"make -Onone", cores, "-Otarget"},
		{"MAKEFLAGS=-j1 make", " -j1", cores},
		{"MAKEFLAGS=kj1 make", " -j1", cores},
		{"MAKEFLAGS=--output-sync=line make", cores + " -Oline", "-Otarget"},
		// Cleaning with other goals: one after the other.
		{"make clean all", " -Otarget", cores},
	};
	for (const auto& c : cases) {
		// The shell handles the assignments before "make". RunCommand has removed any inherited
		// MAKEFLAGS, so the one in the command is the one that counts.
		RunResult run = RunCommand({"sh", "-c", c.command}, project, DefaultPath());
		EXPECT_EQ(run.status, 0) << c.command << ": " << run.output;
		EXPECT_NE(run.output.find(c.present), std::string::npos)
			<< c.command << ": " << run.output;
		// On a machine with two cores the default is "-j2" as well, which is then part of the text
		// that must be present. Demanding its absence would contradict the check above, so it is
		// left out there.
		if (!c.absent.empty() && c.present.find(c.absent) == std::string::npos) {
			EXPECT_EQ(run.output.find(c.absent), std::string::npos)
				<< c.command << ": " << run.output;
		}
	}
}


// A Be API program built by hand with pkg-config's flags, as any build system would build it:
// it compiles without a warning at -Wall -Wextra, links and runs.
TEST_F(DevKitTest, PackageConfigBuildsABeProgramWithoutAWarning)
{
	// The blanks in the folder's name are one more thing the hand-made build has to cope with.
	fs::path folder = fRoot / "any build system";
	WriteFile(folder / "main.cpp",
		"#include <Be.h>\n"
		"\n"
		"class Window : public BWindow {\n"
		"public:\n"
		"\tWindow() :\n"
		"\t\tBWindow(BRect(100, 100, 399, 299), \"By hand\", B_TITLED_WINDOW, 0)\n"
		"\t{\n"
		"\t\tBMenuBar* bar = new BMenuBar(Bounds(), \"bar\");\n"
		"\t\tBMenu* menu = new BMenu(\"File\");\n"
		"\t\tmenu->AddItem(new BMenuItem(\"Quit\", new BMessage(B_QUIT_REQUESTED), 'Q'));\n"
		"\t\tbar->AddItem(menu);\n"
		"\t\tAddChild(bar);\n"
		"\t}\n"
		"};\n"
		"\n"
		"int\n"
		"main()\n"
		"{\n"
		"\tBApplication app(\"application/x-vnd.VILO-by-hand\");\n"
		"\t(new Window())->Show();\n"
		"\tapp.Run();\n"
		"\tprintf(\"ran with %d window(s) left\\n\", (int)app.CountWindows());\n"
		"\treturn 0;\n"
		"}\n");
	// The single quotes keep the kit's path in one piece. The $( ) around this command below is
	// not quoted, so that the shell splits the printed flags into separate arguments.
	std::string config = "PKG_CONFIG_PATH='" + kDevKit + "/lib/pkgconfig' pkg-config";
	RunResult build = RunCommand({"sh", "-c",
									 "c++ -Wall -Wextra -Werror -o program main.cpp $(" + config
										 + " --cflags --libs vilo-kit)"},
		folder, DefaultPath());
	// -Werror makes a warning an error, so status 0 also means that the kit's headers gave none.
	ASSERT_EQ(build.status, 0) << build.output;
	// Nobody closes the window, and RunCommand waits until the program ends, so Run has to return
	// by itself under these two settings.
	RunResult run =
		RunCommand({"env", "VILO_BACKEND=headless", "VILO_QUIT_WHEN_IDLE=1", "./program"}, folder,
			DefaultPath());
	EXPECT_EQ(run.status, 0) << run.output;
	EXPECT_NE(run.output.find("ran with 0 window(s) left"), std::string::npos) << run.output;
}


// The compile script as the workbench writes it for a project whose folder
// path holds a blank and a quote.
TEST_F(DevKitTest, CompileScriptLogsTheBuildAndRunsTheProgram)
{
	fs::path project = fRoot / "it's here" / "projects" / "Hello";
	WriteProject(project, "Hello");
	std::string quoted = project.string();
	// Each single quote becomes four characters: close the quotes, an escaped quote, open them
	// again. "it's" turns into "it'\''s". Moving on by 4 passes over the inserted text; otherwise
	// the loop would find the quotes it has just written and not end.
	for (size_t at = 0; (at = quoted.find('\'', at)) != std::string::npos; at += 4)
		quoted.replace(at, 1, "'\\''");
	// Only the second make writes to compile.log. What "make clean" and the program print goes to
	// the script's own output, which the checks below rely on.
	WriteFile(project / "compile.sh",
		"#!/bin/sh\n"
		"# Compile and Run\n"
		"cd '"
			+ quoted
			+ "' \n"
			  "make clean\n"
			  "make > '"
			+ quoted
			+ "/compile.log'\n"
			  "cd obj.x86\n"
			  "./'Hello'\n",
		fs::perms::owner_all);

	// Called by its full path from another folder, so the script has to change to the project
	// itself. Its status is that of its last command, the program.
	RunResult script = RunCommand({(project / "compile.sh").string()}, fRoot, DefaultPath());
	EXPECT_EQ(script.status, 0) << script.output;
	EXPECT_NE(script.output.find("Hello from Tester: window, width 100\n"), std::string::npos)
		<< script.output;
	EXPECT_NE(script.output.find("rm -rf obj.x86"), std::string::npos) << script.output;

	std::string log = ReadFile(project / "compile.log");
	EXPECT_EQ(CompileCommands(log).size(), 3u) << log;
	// The blank after the name tells the linked program from the object obj.x86/Hello.o.
	EXPECT_NE(log.find("-o obj.x86/Hello "), std::string::npos) << log;
	EXPECT_EQ(log.find("Hello from Tester"), std::string::npos) << log;
}

} // namespace
