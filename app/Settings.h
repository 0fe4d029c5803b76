/*
 * The workbench's built-in configuration: its title and version, and the
 * project web address that generated comments, build files and the About
 * window name. Nothing here is read from disk.
 */
#ifndef VILO_SETTINGS_H
#define VILO_SETTINGS_H

#define VILO_WEB_ADDRESS "https://vilo.example.org"

inline constexpr char projtitle[] = "VILO Application Workbench";
inline constexpr char projversion[] = "v0.41";

// The web address as a link, and the credit that generated files carry.
inline constexpr char kProjectWebAddress[] = VILO_WEB_ADDRESS;
inline constexpr char projcreation[] = "Created using VILO (" VILO_WEB_ADDRESS;

#endif // VILO_SETTINGS_H
