/* Which file is the running program's, and the command line it was given. */

#include <vkit/AppFile.h>

#include <SupportDefs.h>

#include <unistd.h>

#include <mutex>
#include <string>
#include <vector>

namespace vkit {

namespace {

std::mutex sLock;
std::string* sAppFile = new std::string;

} // namespace


void
SetAppFile(const char* path)
{
	std::lock_guard<std::mutex> guard(sLock);
	*sAppFile = path != NULL ? path : "";
}


std::string
AppFile()
{
	{
		std::lock_guard<std::mutex> guard(sLock);
		if (!sAppFile->empty())
			return *sAppFile;
	}
	const char* fromEnvironment = getenv("VILO_APP_FILE");
	if (fromEnvironment != NULL && fromEnvironment[0] != '\0')
		return fromEnvironment;
	char path[4096];
	ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
	if (length <= 0)
		return "";
	path[length] = '\0';
	return path;
}

} // namespace vkit
