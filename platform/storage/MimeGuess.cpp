/* Guessing types from shared-mime-info's globs2 and magic files. */

#include "MimeGuess.h"

#include <fnmatch.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

namespace vkit {

namespace {

// Guesses a MIME type from a file name or from a file's first bytes. Get() fills one Database on
// first use: ReadGlobs() and ReadMagic() parse the files of each folder from MimeFolders(), and
// the magic rules are then sorted by falling priority. GuessTypeForName() picks the best matching
// Glob, and GuessTypeForData() returns the first MagicRule with a matching tree of Matchlets,
// falling back on a test for text. After loading, the shared Database is only read, so pointers
// into it stay valid.
struct Glob {
	int weight;
	std::string type;
	std::string pattern;
	bool caseSensitive;
};

struct Matchlet {
	int indent;
	size_t offset;
	size_t range;
	size_t wordSize;
	std::string value;
	std::string mask;
	std::vector<Matchlet> children;
};

struct MagicRule {
	int priority;
	std::string type;
	std::vector<Matchlet> matchlets;
};

struct Database {
	std::vector<Glob> globs;
	std::vector<MagicRule> magic;
	size_t magicLength = 0;
};

// The user's folder comes first, then the system's in list order. HOME counts only when
// XDG_DATA_HOME is unset or not an absolute path; relative entries of XDG_DATA_DIRS are skipped.
std::vector<std::string>
MimeFolders()
{
	std::vector<std::string> folders;
	const char* home = getenv("XDG_DATA_HOME");
	if (home != NULL && home[0] == '/')
		folders.push_back(std::string(home) + "/mime");
	else if (const char* user = getenv("HOME"))
		folders.push_back(std::string(user) + "/.local/share/mime");
	const char* dirs = getenv("XDG_DATA_DIRS");
	std::string list = dirs != NULL && dirs[0] != '\0' ? dirs : "/usr/local/share:/usr/share";
	std::stringstream stream(list);
	std::string dir;
	while (std::getline(stream, dir, ':')) {
		if (!dir.empty() && dir[0] == '/')
			folders.push_back(dir + "/mime");
	}
	return folders;
}

void
ReadGlobs(const std::string& path, std::vector<Glob>& globs)
{
	std::ifstream in(path);
	std::string line;
	while (std::getline(in, line)) {
		if (line.empty() || line[0] == '#')
			continue;
		// A line is weight:type:pattern with optional flags. "50:text/x-c++src:*.C:cs" gives
		// weight 50 and the pattern "*.C", and the "cs" after the third colon makes it case
		// sensitive.
		size_t first = line.find(':');
		size_t second = first == std::string::npos ? first : line.find(':', first + 1);
		if (second == std::string::npos)
			continue;
		Glob glob;
		glob.weight = atoi(line.substr(0, first).c_str());
		glob.type = line.substr(first + 1, second - first - 1);
		std::string rest = line.substr(second + 1);
		size_t flags = rest.find(':');
		glob.pattern = rest.substr(0, flags);
		glob.caseSensitive =
			flags != std::string::npos && rest.find("cs", flags) != std::string::npos;
		if (!glob.type.empty() && !glob.pattern.empty())
			globs.push_back(std::move(glob));
	}
}

// Reads a number written in decimal text, up to the first byte that is no digit.
bool
Number(const std::string& data, size_t& at, size_t* value)
{
	// Leaves at on the first byte after the digits; having no digit at all is a failure.
	size_t start = at;
	size_t result = 0;
	while (at < data.size() && data[at] >= '0' && data[at] <= '9')
		result = result * 10 + (size_t)(data[at++] - '0');
	*value = result;
	return at > start;
}

// One section's lines: [indent]>offset=LLvalue[&mask][~size][+range]\n
bool
ReadMatchlet(const std::string& data, size_t& at, Matchlet* matchlet)
{
	size_t indent = 0;
	if (data[at] != '>' && !Number(data, at, &indent))
		return false;
	if (at >= data.size() || data[at++] != '>')
		return false;
	if (!Number(data, at, &matchlet->offset) || at >= data.size() || data[at++] != '=')
		return false;
	if (at + 2 > data.size())
		return false;
	// The length is two bytes, high byte first: 00 04 means four. The value must be taken by this
	// count, since it may itself contain newlines or '[' bytes.
	size_t length = ((size_t)(unsigned char)data[at] << 8) | (unsigned char)data[at + 1];
	at += 2;
	if (at + length > data.size())
		return false;
	matchlet->indent = (int)indent;
	matchlet->value = data.substr(at, length);
	at += length;
	matchlet->wordSize = 1;
	matchlet->range = 1;
	while (at < data.size() && data[at] != '\n') {
		char kind = data[at++];
		if (kind == '&') {
			if (at + length > data.size())
				return false;
			// The mask has no length of its own; it is as long as the value, which lets Matches()
			// index both alike.
			matchlet->mask = data.substr(at, length);
			at += length;
		} else if (kind == '~') {
			if (!Number(data, at, &matchlet->wordSize))
				return false;
		} else if (kind == '+') {
			if (!Number(data, at, &matchlet->range))
				return false;
		} else {
			// An extension this reader does not know: the rest of the line is skipped.
			while (at < data.size() && data[at] != '\n')
				at++;
		}
	}
	if (at < data.size())
		at++;
	// Values of words are written big-endian: turn them into this machine's order.
	if (matchlet->wordSize == 2 || matchlet->wordSize == 4) {
		// With a word size of 2, the bytes 12 34 become 34 12. The mask is turned the same way so
		// that each of its bytes still covers the same value byte.
		for (std::string* bytes : {&matchlet->value, &matchlet->mask}) {
			for (size_t i = 0; i + matchlet->wordSize <= bytes->size(); i += matchlet->wordSize)
				std::reverse(bytes->begin() + i, bytes->begin() + i + matchlet->wordSize);
		}
	}
	return true;
}

void
ReadMagic(const std::string& path, Database& database)
{
	std::ifstream in(path, std::ios::binary);
	std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	static const char kHeader[] = "MIME-Magic\0\n";
	// The header contains a NUL, so its length is given: ten characters, the NUL and the newline
	// make 12.
	if (data.size() < 12 || data.compare(0, 12, std::string(kHeader, 12)) != 0)
		return;
	size_t at = 12;
	while (at < data.size() && data[at] == '[') {
		size_t close = data.find("]\n", at);
		if (close == std::string::npos)
			return;
		std::string head = data.substr(at + 1, close - at - 1);
		at = close + 2;
		size_t colon = head.find(':');
		if (colon == std::string::npos)
			return;
		MagicRule rule;
		rule.priority = atoi(head.substr(0, colon).c_str());
		rule.type = head.substr(colon + 1);
		// Lines nest by their indent: each one under the last line of one less.
		std::vector<std::vector<Matchlet>*> levels = {&rule.matchlets};
		while (at < data.size() && data[at] != '[') {
			Matchlet matchlet;
			// A malformed line ends the reading of this file. Sections already finished stay in
			// the database; the current one is dropped.
			if (!ReadMatchlet(data, at, &matchlet))
				return;
			// An upper bound on the bytes a rule looks at: offset 257, range 1 and a 5 byte value
			// give 263, while the last byte compared is at 261.
			database.magicLength = std::max(
				database.magicLength, matchlet.offset + matchlet.range + matchlet.value.size());
			// An indent deeper than the open levels is pulled back to the deepest one.
			int indent = std::min<int>(matchlet.indent, (int)levels.size() - 1);
			// The deeper levels must go before the push_back(): it may reallocate the vector and
			// move its matchlets, which would leave pointers to their children dangling. levels[0]
			// is the rule's own list and always stays.
			levels.resize(indent + 1);
			levels[indent]->push_back(std::move(matchlet));
			levels.push_back(&levels[indent]->back().children);
		}
		database.magic.push_back(std::move(rule));
	}
}

Database&
Get()
{
	static std::once_flag sOnce;
	// Allocated once and not deleted, so it outlives static destructors that might still ask for a
	// guess.
	static Database* sDatabase = new Database;
	std::call_once(sOnce, [] {
		for (const std::string& folder : MimeFolders()) {
			ReadGlobs(folder + "/globs2", sDatabase->globs);
			ReadMagic(folder + "/magic", *sDatabase);
		}
		// The sort is stable, so among equal priorities the rules of earlier folders, the user's
		// first, are tried first.
		std::stable_sort(sDatabase->magic.begin(), sDatabase->magic.end(),
			[](const MagicRule& a, const MagicRule& b) { return a.priority > b.priority; });
		sDatabase->magicLength = std::min<size_t>(sDatabase->magicLength, 64 * 1024);
	});
	return *sDatabase;
}

// Tries each start from offset to offset + range - 1 at which the whole value still fits in the
// data. Children hold absolute offsets of their own, so the first hit is enough; a matchlet with
// children then needs at least one of them to match as well.
bool
Matches(const Matchlet& matchlet, const unsigned char* data, size_t length)
{
	size_t size = matchlet.value.size();
	bool found = false;
	for (size_t start = matchlet.offset;
		 !found && start < matchlet.offset + matchlet.range && start + size <= length; start++) {
		found = true;
		for (size_t i = 0; i < size && found; i++) {
			unsigned char byte = data[start + i];
			if (!matchlet.mask.empty())
				byte &= (unsigned char)matchlet.mask[i];
			// The wanted byte is masked too, so bits outside the mask cannot cause a mismatch.
			unsigned char want = (unsigned char)matchlet.value[i];
			if (!matchlet.mask.empty())
				want &= (unsigned char)matchlet.mask[i];
			found = byte == want;
		}
	}
	if (!found || matchlet.children.empty())
		return found;
	for (const Matchlet& child : matchlet.children) {
		if (Matches(child, data, length))
			return true;
	}
	return false;
}

// A NUL byte rules text out at once; other unusual control bytes must stay below one in twenty. In
// 100 bytes, 4 pass (80 < 100) and 5 do not. Bytes from 128 up are not counted, so UTF-8 passes.
bool
LooksLikeText(const unsigned char* data, size_t length)
{
	if (length == 0)
		return false;
	size_t control = 0;
	for (size_t i = 0; i < length; i++) {
		unsigned char byte = data[i];
		if (byte == 0)
			return false;
		if (byte < 32 && byte != '\n' && byte != '\r' && byte != '\t' && byte != '\f'
			&& byte != 27)
			control++;
	}
	return control * 20 < length;
}

} // namespace


std::string
GuessTypeForName(const char* name)
{
	if (name == NULL || name[0] == '\0')
		return std::string();
	const Glob* best = NULL;
	for (const Glob& glob : Get().globs) {
		if (fnmatch(glob.pattern.c_str(), name, glob.caseSensitive ? 0 : FNM_CASEFOLD) != 0)
			continue;
		// At equal weight the longer pattern wins: for "a.tar.gz", "*.tar.gz" beats "*.gz". On a
		// full tie the glob read first stays.
		if (best == NULL || glob.weight > best->weight
			|| (glob.weight == best->weight && glob.pattern.size() > best->pattern.size()))
			best = &glob;
	}
	return best != NULL ? best->type : std::string();
}


std::string
GuessTypeForData(const void* data, size_t length)
{
	const unsigned char* bytes = (const unsigned char*)data;
	if (bytes == NULL || length == 0)
		return std::string();
	// The rules are in order of falling priority, so the first match is the answer.
	for (const MagicRule& rule : Get().magic) {
		for (const Matchlet& matchlet : rule.matchlets) {
			if (Matches(matchlet, bytes, length))
				return rule.type;
		}
	}
	return LooksLikeText(bytes, std::min<size_t>(length, 4096)) ? "text/plain" : std::string();
}


size_t
MagicLength()
{
	// At least 512 bytes, so that the text test has a sample even when no magic was loaded; Get()
	// caps the value at 65536.
	return std::max<size_t>(Get().magicLength, 512);
}

} // namespace vkit
