/*
 * The workbench's built-in configuration: its title and version, the
 * project web address that generated comments, build files and the About
 * window name, and the maker's e-mail address. Nothing here is read from disk.
 */
#ifndef VILO_SETTINGS_H
#define VILO_SETTINGS_H

#define VILO_WEB_ADDRESS "https://vilo.example.org"

inline constexpr char projtitle[] = "VILO Application Workbench";
inline constexpr char projversion[] = "v0.41";

// The web address as a link, and the credit that generated files carry.
inline constexpr char kProjectWebAddress[] = VILO_WEB_ADDRESS;
inline constexpr char projcreation[] = "Created using VILO (" VILO_WEB_ADDRESS;

// The web address as the About window shows it (the link above is what it opens).
inline constexpr char kProjectWebAddressShown[] = "vilo.example.org";
inline constexpr char kMakerEmail[] = "vilo@example.org";

#endif // VILO_SETTINGS_H
