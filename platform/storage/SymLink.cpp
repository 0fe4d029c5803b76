/* BSymLink: reading a symbolic link, and the path it leads to. */

#include <SymLink.h>

#include <Directory.h>
#include <Path.h>

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>


// Reads the text of a symbolic link from the node that BNode holds open, and builds the path it
// leads to. MakeLinkedPath() and IsAbsolute() both go through ReadLink(), which does the checks on
// state and type. No target is cached, so each call reads the link anew.
BSymLink::BSymLink()
{
}


BSymLink::BSymLink(const BSymLink& link) :
	BNode(link)
{
}


BSymLink::BSymLink(const entry_ref* ref) :
	BNode(ref)
{
}


BSymLink::BSymLink(const BEntry* entry) :
	BNode(entry)
{
}


BSymLink::BSymLink(const char* path) :
	BNode(path)
{
}


BSymLink::BSymLink(const BDirectory* dir, const char* path) :
	BNode(dir, path)
{
}


BSymLink::~BSymLink()
{
}


ssize_t
BSymLink::ReadLink(char* buffer, size_t size)
{
	if (fStatus != B_OK)
		return fStatus;
	if (buffer == NULL || size == 0)
		return B_BAD_VALUE;
	if (!IsSymLink())
		return B_BAD_VALUE;
	// Read whole first, then cut to the caller's size.
	char target[B_PATH_NAME_LENGTH + 1];
	// The node is open as the link itself: an empty path reads it.
	ssize_t length = readlinkat(fFd, "", target, sizeof(target) - 1);
	if (length < 0)
		return _vkit_status_for_errno(errno);
	target[length] = '\0';
	// One byte is kept for the terminator. For the target "/usr/share" and a size of 5, "/usr" is
	// stored and 4 returned, not the full length of 10.
	size_t copied = std::min((size_t)length, size - 1);
	memcpy(buffer, target, copied);
	buffer[copied] = '\0';
	return (ssize_t)copied;
}


ssize_t
BSymLink::MakeLinkedPath(const char* dirPath, BPath* path)
{
	if (dirPath == NULL || path == NULL)
		return B_BAD_VALUE;
	char target[B_PATH_NAME_LENGTH + 1];
	ssize_t length = ReadLink(target, sizeof(target));
	if (length < 0)
		return length;
	// An absolute target ignores dirPath. With "/home/docs", the target "notes" gives
	// "/home/docs/notes".
	status_t status = target[0] == '/' ? path->SetTo(target) : path->SetTo(dirPath, target);
	if (status != B_OK)
		return status;
	return (ssize_t)strlen(path->Path());
}


ssize_t
BSymLink::MakeLinkedPath(const BDirectory* dir, BPath* path)
{
	if (dir == NULL || dir->InitCheck() != B_OK)
		return B_BAD_VALUE;
	return MakeLinkedPath(dir->_Path(), path);
}


bool
BSymLink::IsAbsolute()
{
	char target[B_PATH_NAME_LENGTH + 1];
	// An error is negative and gives false before the unfilled buffer is looked at.
	return ReadLink(target, sizeof(target)) > 0 && target[0] == '/';
}


BSymLink&
BSymLink::operator=(const BSymLink& link)
{
	BNode::operator=(link);
	return *this;
}
