/*
 * BQuery and the query and index calls: the predicate is built and kept, but no file system
 * of Linux can answer it.
 */

#include <Query.h>

#include <Entry.h>
#include <Messenger.h>
#include <String.h>
#include <Volume.h>
#include <fs_index.h>
#include <fs_query.h>

#include <errno.h>
#include <stdio.h>

#include <string>
#include <vector>

namespace {

// Builds query predicates as text from operands pushed in postfix order, while the calls that
// would run a query or change an index report that this is unsupported. The Push calls of BQuery
// add Operands to the stack behind fStack, and PushOp() folds the top ones into a single bracketed
// operand. GetPredicate() takes the text of the one operand left and keeps it in fPredicate, which
// SetPredicate() can also fill directly. Fetch() checks that a predicate and a device are set
// before it refuses. The C calls at the end share no state with BQuery; they set errno, or serve a
// folder of indexes that is always empty.
struct Operand {
	std::string text;
	// Set by PushString() alone; PushOp() accepts only such an operand on the right of a wildcard
	// operator.
	bool isString;
	std::string value; // a string's own text, for the wildcard operators
};

typedef std::vector<Operand> Stack;

Stack&
StackOf(void* stack)
{
	return *static_cast<Stack*>(stack);
}

// Puts a backslash before quotes and backslashes so that they cannot end the string early: a"b
// becomes "a\"b".
std::string
Quoted(const std::string& text)
{
	std::string out = "\"";
	for (char c : text) {
		if (c == '"' || c == '\\')
			out.push_back('\\');
		out.push_back(c);
	}
	return out + "\"";
}

const char*
OperatorText(query_op op)
{
	switch (op) {
		case B_EQ:
		// The wildcard operators compare with "==" too; the stars that PushOp() adds to the
		// pattern make the difference.
		case B_CONTAINS:
		case B_BEGINS_WITH:
		case B_ENDS_WITH:
			return "==";
		case B_GT:
			return ">";
		case B_GE:
			return ">=";
		case B_LT:
			return "<";
		case B_LE:
			return "<=";
		case B_NE:
			return "!=";
		case B_AND:
			return "&&";
		case B_OR:
			return "||";
		default:
			return NULL;
	}
}

} // namespace


BQuery::BQuery() :
	fStack(new Stack),
	fPredicate(NULL),
	fDevice((dev_t)-1),
	fLive(false),
	fFetched(false)
{
}


BQuery::~BQuery()
{
	// fStack is an untyped pointer, so it has to be deleted as a Stack for the vector's destructor
	// to run.
	delete &StackOf(fStack);
	free(fPredicate);
}


status_t
BQuery::Clear()
{
	StackOf(fStack).clear();
	free(fPredicate);
	fPredicate = NULL;
	fDevice = (dev_t)-1;
	fLive = false;
	fFetched = false;
	return B_OK;
}


static status_t
Push(void* stack, const std::string& text, bool isString = false, const std::string& value = "")
{
	StackOf(stack).push_back({text, isString, value});
	return B_OK;
}


status_t
BQuery::PushAttr(const char* attrName)
{
	if (attrName == NULL || fFetched)
		return B_BAD_VALUE;
	return Push(fStack, attrName);
}


// Attribute "name", string "x" and B_CONTAINS leave one operand, (name=="*x*"). The brackets keep
// the grouping when that operand is combined again, for example by B_AND.
status_t
BQuery::PushOp(query_op op)
{
	if (fFetched)
		return B_NOT_ALLOWED;
	Stack& stack = StackOf(fStack);
	// B_NOT takes one operand and rewrites it in place. The result is an expression, so it no
	// longer counts as a string.
	if (op == B_NOT) {
		if (stack.empty())
			return B_BAD_VALUE;
		stack.back().text = "(!" + stack.back().text + ")";
		stack.back().isString = false;
		return B_OK;
	}
	const char* text = OperatorText(op);
	if (text == NULL || stack.size() < 2)
		return B_BAD_VALUE;
	// The operand pushed last is the right one: "size", 10, B_GT must give (size>10), not
	// (10>size).
	Operand right = stack.back();
	stack.pop_back();
	Operand left = stack.back();
	stack.pop_back();
	std::string value = right.text;
	if (op == B_CONTAINS || op == B_BEGINS_WITH || op == B_ENDS_WITH) {
		if (!right.isString)
			return B_BAD_VALUE;
		// Starts from the raw text, since right.text already has its quotes and the stars belong
		// inside them. For "x", B_BEGINS_WITH gives "x*" and B_ENDS_WITH gives "*x".
		std::string pattern = right.value;
		if (op != B_BEGINS_WITH)
			pattern = "*" + pattern;
		if (op != B_ENDS_WITH)
			pattern += "*";
		value = Quoted(pattern);
	}
	return Push(fStack, "(" + left.text + text + value + ")");
}


status_t
BQuery::PushUInt32(uint32 value)
{
	return Push(fStack, std::to_string(value));
}


status_t
BQuery::PushInt32(int32 value)
{
	return Push(fStack, std::to_string(value));
}


status_t
BQuery::PushUInt64(uint64 value)
{
	return Push(fStack, std::to_string(value));
}


status_t
BQuery::PushInt64(int64 value)
{
	return Push(fStack, std::to_string(value));
}


status_t
BQuery::PushFloat(float value)
{
	char text[64];
	snprintf(text, sizeof(text), "%g", value);
	return Push(fStack, text);
}


status_t
BQuery::PushDouble(double value)
{
	char text[64];
	snprintf(text, sizeof(text), "%g", value);
	return Push(fStack, text);
}


status_t
BQuery::PushString(const char* value, bool caseInsensitive)
{
	if (value == NULL)
		return B_BAD_VALUE;
	std::string text = value;
	if (caseInsensitive) {
		// The predicate's way: each letter as a bracket of its two cases.
		std::string folded;
		for (char c : text) {
			// "aB1" becomes "[aA][bB]1". The cast is needed because isalpha() is undefined for
			// negative char values, which bytes above 127 can be.
			if (isalpha((unsigned char)c))
				folded += std::string("[") + (char)tolower(c) + (char)toupper(c) + "]";
			else
				folded.push_back(c);
		}
		text = folded;
	}
	// Keeps the text twice: quoted for plain comparisons, and raw for PushOp() to wrap in stars.
	return Push(fStack, Quoted(text), true, text);
}


status_t
BQuery::PushDate(const char* date)
{
	if (date == NULL)
		return B_BAD_VALUE;
	return Push(fStack, "%" + std::string(date) + "%");
}


status_t
BQuery::SetVolume(const BVolume* volume)
{
	if (volume == NULL || fFetched)
		return B_BAD_VALUE;
	fDevice = volume->InitCheck() == B_OK ? volume->Device() : (dev_t)-1;
	return B_OK;
}


// Replaces whatever was pushed: the stack is emptied, and GetPredicate() returns this text from
// now on.
status_t
BQuery::SetPredicate(const char* expression)
{
	if (expression == NULL || fFetched)
		return B_BAD_VALUE;
	free(fPredicate);
	fPredicate = strdup(expression);
	StackOf(fStack).clear();
	return B_OK;
}


status_t
BQuery::SetTarget(BMessenger messenger)
{
	if (!messenger.IsValid() || fFetched)
		return B_BAD_VALUE;
	fLive = true;
	return B_OK;
}


bool
BQuery::IsLive() const
{
	return fLive;
}


status_t
BQuery::GetPredicate(BString* predicate)
{
	if (predicate == NULL)
		return B_BAD_VALUE;
	// The text is built once and then kept, so it holds until Clear() or SetPredicate(). Exactly
	// one operand must be left; an empty stack or operands not yet joined by an operator give
	// B_NO_INIT.
	if (fPredicate == NULL) {
		Stack& stack = StackOf(fStack);
		if (stack.size() != 1)
			return B_NO_INIT;
		fPredicate = strdup(stack.back().text.c_str());
	}
	predicate->SetTo(fPredicate);
	return B_OK;
}


status_t
BQuery::GetPredicate(char* buffer, size_t length)
{
	if (buffer == NULL)
		return B_BAD_VALUE;
	BString predicate;
	status_t status = GetPredicate(&predicate);
	if (status != B_OK)
		return status;
	// A length equal to the text's leaves no room for the NUL, so it is refused as well.
	if ((size_t)predicate.Length() >= length)
		return B_BAD_VALUE;
	strcpy(buffer, predicate.String());
	return B_OK;
}


// Counts the NUL, so the result is a buffer size that GetPredicate() accepts; 0 means there is no
// complete predicate.
size_t
BQuery::PredicateLength()
{
	BString predicate;
	return GetPredicate(&predicate) == B_OK ? (size_t)predicate.Length() + 1 : 0;
}


dev_t
BQuery::TargetDevice() const
{
	return fDevice;
}


// A missing predicate or volume is reported as B_NO_INIT before the general B_UNSUPPORTED, so
// callers can tell an incomplete query from a refused one.
status_t
BQuery::Fetch()
{
	if (fFetched)
		return B_NOT_ALLOWED;
	BString predicate;
	if (GetPredicate(&predicate) != B_OK || fDevice == (dev_t)-1)
		return B_NO_INIT;
	return B_UNSUPPORTED;
}


status_t
BQuery::GetNextEntry(BEntry*, bool)
{
	return B_UNSUPPORTED;
}


status_t
BQuery::GetNextRef(entry_ref*)
{
	return B_UNSUPPORTED;
}


int32
BQuery::GetNextDirents(struct dirent*, size_t, int32)
{
	return B_UNSUPPORTED;
}


status_t
BQuery::Rewind()
{
	return B_UNSUPPORTED;
}


int32
BQuery::CountEntries()
{
	return B_UNSUPPORTED;
}


// The C calls: -1 (or NULL) with errno ENOTSUP, and an empty folder of indexes.

namespace {

// This is what the DIR pointer of fs_open_index_dir() really points to, so it must go to the
// fs_*_index_dir calls and not to readdir() or closedir().
struct IndexDir {
	uint32 magic;
};

const uint32 kIndexDirMagic = 'IxDr';

} // namespace


DIR*
fs_open_query(dev_t, const char* query, uint32)
{
	errno = B_TO_POSIX_ERROR(query == NULL ? (status_t)B_BAD_VALUE : (status_t)B_UNSUPPORTED);
	return NULL;
}


DIR*
fs_open_live_query(dev_t, const char* query, uint32, port_id, int32)
{
	errno = B_TO_POSIX_ERROR(query == NULL ? (status_t)B_BAD_VALUE : (status_t)B_UNSUPPORTED);
	return NULL;
}


int
fs_close_query(DIR*)
{
	errno = B_TO_POSIX_ERROR(B_BAD_VALUE);
	return -1;
}


struct dirent*
fs_read_query(DIR*)
{
	errno = B_TO_POSIX_ERROR(B_BAD_VALUE);
	return NULL;
}


status_t
get_path_for_dirent(struct dirent*, char*, size_t)
{
	return B_UNSUPPORTED;
}


// The handle is allocated here and released by fs_close_index_dir().
DIR*
fs_open_index_dir(dev_t device)
{
	BVolume volume(device);
	if (volume.InitCheck() != B_OK) {
		errno = B_TO_POSIX_ERROR(B_BAD_VALUE);
		return NULL;
	}
	return reinterpret_cast<DIR*>(new IndexDir{kIndexDirMagic});
}


int
fs_close_index_dir(DIR* indexDirectory)
{
	IndexDir* dir = reinterpret_cast<IndexDir*>(indexDirectory);
	if (dir == NULL || dir->magic != kIndexDirMagic) {
		errno = B_TO_POSIX_ERROR(B_BAD_VALUE);
		return -1;
	}
	dir->magic = 0;
	delete dir;
	return 0;
}


struct dirent*
fs_read_index_dir(DIR*)
{
	// NULL with errno left alone reads as the end of the folder, not as an error.
	return NULL;
}


void
fs_rewind_index_dir(DIR*)
{
}


int
fs_create_index(dev_t, const char* name, uint32, uint32)
{
	errno = B_TO_POSIX_ERROR(name == NULL ? (status_t)B_BAD_VALUE : (status_t)B_UNSUPPORTED);
	return -1;
}


int
fs_remove_index(dev_t, const char* name)
{
	errno = B_TO_POSIX_ERROR(name == NULL ? (status_t)B_BAD_VALUE : (status_t)B_UNSUPPORTED);
	return -1;
}


// Any named index is reported as not found, in line with the empty folder of indexes.
int
fs_stat_index(dev_t, const char* name, struct index_info*)
{
	errno = B_TO_POSIX_ERROR(name == NULL ? (status_t)B_BAD_VALUE : (status_t)B_ENTRY_NOT_FOUND);
	return -1;
}
