/* Observers and scripting: what handlers do for each other through their loopers. */
#include "TestLooper.h"

#include <Handler.h>
#include <Messenger.h>
#include <PropertyInfo.h>

#include <gtest/gtest.h>

namespace {

// A message sent and answered: a round trip through the looper.
void
Sync(BLooper* looper)
{
	// The queue is handled in order, so once the reply is here, whatever was queued to the looper
	// before has been handled as well.
	BMessage reply;
	BMessenger(looper).SendMessage('sync', &reply);
}

std::vector<int32>
NoticeValues(Record& record)
{
	// The looper's thread adds to the record while the test reads it, hence the lock and the
	// returned copy. whats and values run in parallel, one entry for each message, and entries
	// that are not notices are skipped.
	std::lock_guard<std::mutex> guard(record.lock);
	std::vector<int32> values;
	for (size_t i = 0; i < record.whats.size(); i++) {
		if (record.whats[i] == B_OBSERVER_NOTICE_CHANGE)
			values.push_back(record.values[i]);
	}
	return values;
}

} // namespace

TEST(Observers, NoticesReachThoseWatchingThatWhatOrAll)
{
	Record notifierRecord, oneRecord, allRecord;
	TestLooper* notifier = StartLooper(&notifierRecord, "notifier");
	TestLooper* one = StartLooper(&oneRecord, "one");
	TestLooper* all = StartLooper(&allRecord, "all");

	// One asks through a message; the other is added by the notifier itself.
	ASSERT_EQ(one->StartWatching(BMessenger(notifier), 'size'), B_OK);
	// The request to watch travels as a message, so the notifier must have handled it before the
	// first notice goes out.
	Sync(notifier);
	ASSERT_TRUE(notifier->Lock());
	EXPECT_EQ(notifier->StartWatchingAll(all), B_OK);
	EXPECT_TRUE(notifier->IsWatched());

	BMessage notice('cnge');
	notice.AddInt32("value", 7);
	// Only 'size' carries a value. "one" watches just that and records 7; "all" also gets 'colr',
	// which has no "value" field and is recorded as -1.
	notifier->SendNotices('size', &notice);
	notifier->SendNotices('colr');
	notifier->Unlock();

	ASSERT_TRUE(allRecord.WaitFor(2));
	Sync(one);
	EXPECT_EQ(NoticeValues(oneRecord), std::vector<int32>{7});
	EXPECT_EQ(NoticeValues(allRecord), (std::vector<int32>{7, -1}));

	BMessage seen;
	// Copies the message, as the looper deletes its own once it is handled. The lambda refers to a
	// local variable, so "one" has to end before this test returns.
	one->onMessage = [&](BMessage* message) {
		if (message->what == B_OBSERVER_NOTICE_CHANGE)
			seen = *message;
	};
	ASSERT_TRUE(notifier->Lock());
	notifier->SendNotices('size', &notice);
	notifier->Unlock();
	Sync(one);
	// The notice arrives with B_OBSERVER_NOTICE_CHANGE as its what, so the watched what and the
	// what of the message passed in travel as fields.
	EXPECT_EQ(seen.GetInt32(B_OBSERVE_WHAT_CHANGE, 0), (int32)'size');
	EXPECT_EQ(seen.GetInt32(B_OBSERVE_ORIGINAL_WHAT, 0), (int32)'cnge');

	// Stopping ends the notices; an observer that has ended is dropped.
	ASSERT_EQ(one->StopWatching(BMessenger(notifier), 'size'), B_OK);
	Sync(notifier);
	QuitFromOutside(all);
	ASSERT_TRUE(notifier->Lock());
	// Sent after "all" has ended and before IsWatched() is asked, so that the notifier meets the
	// dead observer and drops it.
	notifier->SendNotices('size', &notice);
	EXPECT_FALSE(notifier->IsWatched());
	notifier->Unlock();
	Sync(one);
	// The two are the 7 of the first round and the 7 of the second; the notice sent after
	// StopWatching() adds none.
	EXPECT_EQ(NoticeValues(oneRecord).size(), 2u);

	EXPECT_EQ(one->StartWatching(BMessenger(), 'size'), B_BAD_HANDLER);
	QuitFromOutside(one);
	QuitFromOutside(notifier);
}

namespace {

// Resolves "Item" by index to one of its children; knows the property "Value".
class Container : public TestLooper {
public:
	Container(Record* record) :
		TestLooper(record, "container")
	{
		// The items get the values 0, 10 and 20, and their place in fItems is the index that a
		// specifier asks for.
		for (int32 i = 0; i < 3; i++) {
			BHandler* item = new ItemHandler(i * 10);
			AddHandler(item);
			fItems.push_back(item);
		}
	}

	BHandler* ResolveSpecifier(BMessage* message, int32 index, BMessage* specifier, int32 what,
		const char* property) override
	{
		if (strcmp(property, "Item") == 0 && what == B_INDEX_SPECIFIER) {
			int32 item = specifier->FindInt32("index");
			if (item >= 0 && item < (int32)fItems.size()) {
				// Done with "Item", so the next specifier becomes the current one for the child
				// returned here. Without this the child would be asked for "Item" again, which it
				// does not know.
				message->PopSpecifier();
				return fItems[item];
			}
		}
		// An index out of range ends here as well, and is then treated like an unknown property.
		return BLooper::ResolveSpecifier(message, index, specifier, what, property);
	}

	void MessageReceived(BMessage* message) override
	{
		// Property requests skip TestLooper, so that the kit's own code answers them, including
		// those that nobody understands.
		if (message->what == B_GET_PROPERTY)
			BLooper::MessageReceived(message);
		else
			TestLooper::MessageReceived(message);
	}

private:
	class ItemHandler : public BHandler {
	public:
		ItemHandler(int32 value) :
			BHandler("item"),
			fValue(value)
		{
		}

		BHandler* ResolveSpecifier(BMessage* message, int32 index, BMessage* specifier, int32 what,
			const char* property) override
		{
			// The specifier is not popped: MessageReceived() below reads it again to see which
			// property is wanted.
			if (strcmp(property, "Value") == 0)
				return this;
			return BHandler::ResolveSpecifier(message, index, specifier, what, property);
		}

		void MessageReceived(BMessage* message) override
		{
			const char* property;
			int32 index, what;
			if (message->what == B_GET_PROPERTY
				&& message->GetCurrentSpecifier(&index, NULL, &what, &property) == B_OK
				&& strcmp(property, "Value") == 0) {
				BMessage reply(B_REPLY);
				reply.AddInt32("result", fValue);
				message->SendReply(&reply);
				return;
			}
			BHandler::MessageReceived(message);
		}

	private:
		int32 fValue;
	};

	std::vector<BHandler*> fItems;
};

} // namespace

TEST(Scripting, SpecifiersAreResolvedHandlerByHandler)
{
	Record record;
	Container* container = new Container(&record);
	container->Run();
	BMessenger messenger(container);

	BMessage get(B_GET_PROPERTY), reply;
	// Specifiers are resolved from the last one added to the first, so this reads "Value of Item
	// 2". The container takes "Item" and passes the request to its third child, which answers 2 *
	// 10 = 20.
	get.AddSpecifier("Value");
	get.AddSpecifier("Item", 2);
	ASSERT_EQ(messenger.SendMessage(&get, &reply), B_OK);
	EXPECT_EQ(reply.what, (uint32)B_REPLY);
	EXPECT_EQ(reply.FindInt32("result"), 20);

	// The handler's own properties.
	BMessage name(B_GET_PROPERTY);
	// The item does not know this property itself; BHandler resolves it and answers with the name
	// given to its constructor.
	name.AddSpecifier("InternalName");
	name.AddSpecifier("Item", 1);
	ASSERT_EQ(messenger.SendMessage(&name, &reply), B_OK);
	EXPECT_STREQ(reply.FindString("result"), "item");
	EXPECT_EQ(reply.FindInt32("error"), B_OK);
	BMessage suites(B_GET_PROPERTY);
	// With no "Item" specifier the question is for the container itself.
	suites.AddSpecifier("Suites");
	ASSERT_EQ(messenger.SendMessage(&suites, &reply), B_OK);
	EXPECT_STREQ(reply.FindString("suites"), "suite/vnd.Be-handler");
	BPropertyInfo properties;
	ASSERT_EQ(reply.FindFlat("messages", &properties), B_OK);
	EXPECT_EQ(properties.CountProperties(), 3);

	// What nobody resolves is answered as not understood, past the end or unknown.
	const char* unknown[][2] = {{"Item", "7"}, {"Colour", "0"}};
	// The container has items 0 to 2, so 7 is past the end, while "Colour" is no property at all.
	// Both fail at the outer specifier, so "Value" is never looked at.
	for (auto& item : unknown) {
		BMessage bad(B_GET_PROPERTY);
		bad.AddSpecifier("Value");
		bad.AddSpecifier(item[0], atoi(item[1]));
		// Sending still succeeds, since an answer came; the refusal is in the reply.
		ASSERT_EQ(messenger.SendMessage(&bad, &reply), B_OK);
		EXPECT_EQ(reply.what, (uint32)B_MESSAGE_NOT_UNDERSTOOD) << item[0];
		EXPECT_EQ(reply.FindInt32("error"), B_BAD_SCRIPT_SYNTAX) << item[0];
	}
	QuitFromOutside(container);
}

namespace {

// An empty entry with a NULL name ends the table. The numbers 1, 2 and 3 are the extra data that
// FindMatch() hands back, not positions: "Value" is entry 0 with extra 1. "Anything" lists no
// commands or specifiers, which stands for whichever is asked.
property_info sWidgetProperties[] = {
	{"Value", {B_GET_PROPERTY, B_SET_PROPERTY}, {B_DIRECT_SPECIFIER}, "The value.", 1,
		{B_INT32_TYPE}, {}, {}},
	{"Item", {B_GET_PROPERTY}, {B_INDEX_SPECIFIER, B_NAME_SPECIFIER}, NULL, 2, {}, {}, {}},
	{"Anything", {}, {}, NULL, 3, {}, {}, {}}, {}};

value_info sWidgetValues[] = {
	{"Reset", 'rset', B_COMMAND_KIND, "Sets the value to 0.", 0, {}}, {}};

} // namespace

TEST(PropertyInfo, FindMatchTakesTheNameCommandAndSpecifierForm)
{
	BPropertyInfo info(sWidgetProperties, sWidgetValues);
	EXPECT_EQ(info.CountProperties(), 3);
	EXPECT_EQ(info.CountValues(), 1);
	// The columns from what to property are the question; match is the expected table position, or
	// -1, and extra the number stored in that entry. The cases show that names match in either
	// case, that "Item" still matches at specifier index 1, and that "Anything" matches at index 0
	// but not at 1.
	struct {
		uint32 what;
		int32 index;
		int32 form;
		const char* property;
		int32 match;
		uint32 extra;
	} cases[] = {
		{B_GET_PROPERTY, 0, B_DIRECT_SPECIFIER, "Value", 0, 1},
		{B_SET_PROPERTY, 0, B_DIRECT_SPECIFIER, "value", 0, 1},
		{B_DELETE_PROPERTY, 0, B_DIRECT_SPECIFIER, "Value", -1, 0},
		{B_GET_PROPERTY, 0, B_INDEX_SPECIFIER, "Value", -1, 0},
		{B_GET_PROPERTY, 1, B_NAME_SPECIFIER, "Item", 1, 2},
		{B_GET_PROPERTY, 1, B_RANGE_SPECIFIER, "Item", -1, 0},
		{'what', 0, B_ID_SPECIFIER, "Anything", 2, 3},
		{'what', 1, B_ID_SPECIFIER, "Anything", -1, 0},
		{B_GET_PROPERTY, 0, B_DIRECT_SPECIFIER, "Nothing", -1, 0},
	};
	for (const auto& c : cases) {
		BMessage message(c.what);
		// Set anew for each case, so a miss has to leave it at 0.
		uint32 extra = 0;
		EXPECT_EQ(info.FindMatch(&message, c.index, NULL, c.form, c.property, &extra), c.match)
			<< c.property << " " << c.index << " " << c.form;
		EXPECT_EQ(extra, c.extra) << c.property;
	}
	EXPECT_EQ(info.FindMatch(NULL, 0, NULL, 0, "Value"), B_ERROR);
}

TEST(PropertyInfo, FlattensIntoAMessageAndBackAndRefusesDamage)
{
	BPropertyInfo info(sWidgetProperties, sWidgetValues);
	BMessage message;
	ASSERT_EQ(message.AddFlat("messages", &info), B_OK);
	BPropertyInfo back;
	ASSERT_EQ(message.FindFlat("messages", &back), B_OK);
	ASSERT_EQ(back.CountProperties(), 3);
	EXPECT_STREQ(back.Properties()[0].name, "Value");
	EXPECT_STREQ(back.Properties()[0].usage, "The value.");
	EXPECT_EQ(back.Properties()[0].commands[1], (uint32)B_SET_PROPERTY);
	EXPECT_EQ(back.Properties()[1].specifiers[1], (uint32)B_NAME_SPECIFIER);
	EXPECT_EQ(back.Properties()[0].types[0], (uint32)B_INT32_TYPE);
	// Code that walks the table stops at the NULL name, so the ending entry must be there after
	// reading too.
	EXPECT_EQ(back.Properties()[3].name, (const char*)NULL) << "the table ends as it began";
	ASSERT_EQ(back.CountValues(), 1);
	EXPECT_EQ(back.Values()[0].value, (uint32)'rset');
	BMessage get(B_GET_PROPERTY);
	// The table read back must also work for searching: "Item" is entry 1 and is found in lower
	// case.
	EXPECT_EQ(back.FindMatch(&get, 1, NULL, B_INDEX_SPECIFIER, "item"), 1);

	ssize_t size = info.FlattenedSize();
	std::vector<char> flat(size);
	ASSERT_EQ(info.Flatten(flat.data(), size), B_OK);
	// One byte short in either direction is refused, each with its own error: no room when
	// writing, bad data when reading.
	EXPECT_EQ(info.Flatten(flat.data(), size - 1), B_NO_MEMORY);
	EXPECT_EQ(back.Unflatten(B_STRING_TYPE, flat.data(), size), B_BAD_TYPE);
	EXPECT_EQ(back.Unflatten(B_PROPERTY_INFO_TYPE, flat.data(), size - 1), B_BAD_DATA);
	// A well-formed flattened message under the right type code, but without the fields of a
	// property table, so the contents have to be checked as well.
	BMessage other('othr');
	other.AddInt32("x", 1);
	std::vector<char> wrong(other.FlattenedSize());
	other.Flatten(wrong.data(), wrong.size());
	EXPECT_EQ(back.Unflatten(B_PROPERTY_INFO_TYPE, wrong.data(), wrong.size()), B_BAD_DATA);
	// The cast picks the type for NULL: there is no object to read into.
	EXPECT_EQ(message.FindFlat("messages", (BFlattenable*)NULL), B_BAD_VALUE);
	EXPECT_TRUE(message.HasFlat("messages", &info));
}
