/*
 * The modal windows that the workbench's commands open: the New Project
 * dialog, the Help tips window and the input box. Two clicks in quick
 * succession both reach a window before the first modal window can block the
 * second, so a command that would open one does nothing while one is being
 * built or is open.
 *
 * Each such window class derives from ModalWindow<itself>, which counts the
 * windows of that class from the start of their construction to the end of
 * their destruction.
 */
#ifndef VILO_MODAL_WINDOW_H
#define VILO_MODAL_WINDOW_H

#include <atomic>

#include <SupportDefs.h>

// Modal windows of every kind, being built or open.
inline std::atomic<int32> sOpenModalWindows(0);

// Whether any of the workbench's modal windows is being built or open.
inline bool
AnyModalWindowOpen()
{
	return sOpenModalWindows.load() > 0;
}

template<class Window>
class ModalWindow {
public:
	// Whether a window of this class is being built or open.
	static bool IsOpen() { return sOpen.load() > 0; }

protected:
	ModalWindow()
	{
		sOpen++;
		sOpenModalWindows++;
	}
	~ModalWindow()
	{
		sOpen--;
		sOpenModalWindows--;
	}

private:
	inline static std::atomic<int32> sOpen{0};
};

#endif // VILO_MODAL_WINDOW_H
