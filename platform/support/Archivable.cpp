/*
 * BArchivable and the functions that make objects again from their archives. An archive
 * names its class in the "class" field; the class's static Instantiate(BMessage*) is found
 * in the kit's own table first, then by its symbol in the program and what it has loaded.
 */

#include <Archivable.h>
#include <Message.h>

#include <vkit/Images.h>
#include <vkit/Instantiation.h>

#include <cxxabi.h>
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <typeinfo>

namespace {

std::mutex sLock;

std::map<std::string, instantiation_func>&
Registered()
{
	static std::map<std::string, instantiation_func>* sTable =
		new std::map<std::string, instantiation_func>;
	return *sTable;
}


// The symbol of "static BArchivable* CLASS::Instantiate(BMessage*)" as the C++ ABI of this
// system names it, or an empty string for a name that is not a (possibly qualified) class
// name.
std::string
InstantiateSymbol(const char* className)
{
	if (className == NULL || className[0] == '\0' || strlen(className) > 1024)
		return std::string();
	std::string symbol = "_ZN";
	const char* part = className;
	while (true) {
		const char* end = part;
		while ((*end >= 'a' && *end <= 'z') || (*end >= 'A' && *end <= 'Z') || *end == '_'
			|| (end > part && *end >= '0' && *end <= '9'))
			end++;
		if (end == part)
			return std::string();
		symbol += std::to_string(end - part);
		symbol.append(part, end - part);
		if (*end == '\0')
			break;
		if (end[0] != ':' || end[1] != ':')
			return std::string();
		part = end + 2;
	}
	return symbol + "11InstantiateEP8BMessage";
}

} // namespace


namespace vkit {

void
RegisterInstantiationFunc(const char* className, instantiation_func function)
{
	if (className == NULL)
		return;
	std::lock_guard<std::mutex> guard(sLock);
	if (function == NULL)
		Registered().erase(className);
	else
		Registered()[className] = function;
}


const char*
ClassNameOf(const std::type_info& type)
{
	static std::set<std::string>* sNames = new std::set<std::string>;
	int status = 0;
	char* demangled = abi::__cxa_demangle(type.name(), NULL, NULL, &status);
	std::string name = status == 0 && demangled != NULL ? demangled : type.name();
	free(demangled);
	std::lock_guard<std::mutex> guard(sLock);
	return sNames->insert(name).first->c_str();
}

} // namespace vkit


BArchivable::BArchivable()
{
}


BArchivable::BArchivable(BMessage*)
{
}


BArchivable::~BArchivable()
{
}


status_t
BArchivable::Archive(BMessage* into, bool) const
{
	if (into == NULL)
		return B_BAD_VALUE;
	return into->AddString(B_ARCHIVE_CLASS_FIELD, vkit::ClassNameOf(typeid(*this)));
}


BArchivable*
BArchivable::Instantiate(BMessage*)
{
	return NULL;
}


status_t
BArchivable::Perform(perform_code, void*)
{
	return B_ERROR;
}


status_t
BArchivable::AllArchived(BMessage*) const
{
	return B_OK;
}


status_t
BArchivable::AllUnarchived(const BMessage*)
{
	return B_OK;
}


namespace {

// The class's Instantiate(), and the add-on it is in (-1 for the program and its libraries).
instantiation_func
FindFunction(const char* className, image_id* image)
{
	*image = B_ERROR;
	if (className == NULL)
		return NULL;
	{
		std::lock_guard<std::mutex> guard(sLock);
		auto found = Registered().find(className);
		if (found != Registered().end())
			return found->second;
	}
	std::string symbol = InstantiateSymbol(className);
	if (symbol.empty())
		return NULL;
	void* function = dlsym(RTLD_DEFAULT, symbol.c_str());
	if (function == NULL)
		function = vkit::FindAddOnSymbol(symbol.c_str(), image);
	return (instantiation_func)function;
}

} // namespace


instantiation_func
find_instantiation_func(const char* className, const char*)
{
	image_id image;
	return FindFunction(className, &image);
}


instantiation_func
find_instantiation_func(const char* className)
{
	return find_instantiation_func(className, NULL);
}


instantiation_func
find_instantiation_func(BMessage* archive)
{
	const char* className = NULL;
	if (archive == NULL || archive->FindString(B_ARCHIVE_CLASS_FIELD, &className) != B_OK)
		return NULL;
	const char* signature = NULL;
	archive->FindString(B_ARCHIVE_ADD_ON_FIELD, &signature);
	return find_instantiation_func(className, signature);
}


bool
validate_instantiation(BMessage* from, const char* className)
{
	if (from != NULL && className != NULL) {
		const char* name;
		for (int32 i = 0; from->FindString(B_ARCHIVE_CLASS_FIELD, i, &name) == B_OK; i++) {
			if (strcmp(name, className) == 0)
				return true;
		}
	}
	errno = B_MISMATCHED_VALUES;
	return false;
}


BArchivable*
instantiate_object(BMessage* from, image_id* id)
{
	if (id != NULL)
		*id = B_ERROR;
	if (from != NULL) {
		const char* className;
		for (int32 i = 0; from->FindString(B_ARCHIVE_CLASS_FIELD, i, &className) == B_OK; i++) {
			image_id image;
			instantiation_func function = FindFunction(className, &image);
			if (function == NULL)
				continue;
			BArchivable* object = function(from);
			if (object != NULL) {
				if (id != NULL)
					*id = image;
				return object;
			}
		}
	}
	errno = B_BAD_VALUE;
	return NULL;
}


BArchivable*
instantiate_object(BMessage* from)
{
	return instantiate_object(from, NULL);
}
