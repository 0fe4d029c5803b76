/* Where the kit last saw the nodes it handed out node_refs for. */

#include "NodeRefs.h"

#include <sys/stat.h>

#include <deque>
#include <map>
#include <mutex>

namespace vkit {

namespace {

// Enough for the nodes a program watches; the oldest are forgotten first.
const size_t kMaxRemembered = 16384;

std::mutex sLock;
std::map<node_ref, std::string>* sPaths = new std::map<node_ref, std::string>;
std::deque<node_ref>* sOrder = new std::deque<node_ref>;

} // namespace


void
RememberNode(const node_ref& ref, const std::string& path)
{
	if (path.empty() || path[0] != '/')
		return;
	std::lock_guard<std::mutex> guard(sLock);
	auto found = sPaths->find(ref);
	if (found != sPaths->end()) {
		found->second = path;
		return;
	}
	(*sPaths)[ref] = path;
	sOrder->push_back(ref);
	if (sOrder->size() > kMaxRemembered) {
		sPaths->erase(sOrder->front());
		sOrder->pop_front();
	}
}


status_t
PathForNode(const node_ref& ref, std::string* path)
{
	std::string found;
	{
		std::lock_guard<std::mutex> guard(sLock);
		auto entry = sPaths->find(ref);
		if (entry == sPaths->end())
			return B_ENTRY_NOT_FOUND;
		found = entry->second;
	}
	struct stat st;
	if (lstat(found.c_str(), &st) != 0 || st.st_dev != ref.device || st.st_ino != ref.node)
		return B_ENTRY_NOT_FOUND;
	*path = found;
	return B_OK;
}

} // namespace vkit
