/*
 * An add-on as a program of the platform loads one: a function found by name, and an
 * archivable class that instantiate_object() makes from an archive naming it. It takes the
 * kit from the program that loads it.
 */
#include <Archivable.h>
#include <Message.h>

class AddOnThing : public BArchivable {
public:
	AddOnThing(BMessage* archive) :
		BArchivable(archive)
	{
	}

	static BArchivable* Instantiate(BMessage* archive);
};


BArchivable*
AddOnThing::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "AddOnThing"))
		return NULL;
	return new AddOnThing(archive);
}


extern "C" int32
add_on_answer(void)
{
	return 42;
}
