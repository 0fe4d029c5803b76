/*
 * The workbench's icon arrays: packed red, green, blue bytes, rows from the
 * top down, no padding. 24 x 24 button faces come in pairs, the pressed face
 * with the suffix "inverse"; viloimageicon and tipicon are 32 x 32.
 */
#ifndef VILO_ICONS_H
#define VILO_ICONS_H

extern unsigned char blank[1728];
extern unsigned char blankinverse[1728];
extern unsigned char menuplusicon[1728];
extern unsigned char menuplusiconinverse[1728];
extern unsigned char menuremoveicon[1728];
extern unsigned char menuremoveiconinverse[1728];
extern unsigned char projectplusicon[1728];
extern unsigned char projectplusiconinverse[1728];
extern unsigned char projectremoveicon[1728];
extern unsigned char projectremoveiconinverse[1728];
extern unsigned char stringviewicon[1728];
extern unsigned char stringviewiconinverse[1728];
extern unsigned char tipicon[3072];
extern unsigned char vilobutton[1728];
extern unsigned char vilobuttoninverse[1728];
extern unsigned char vilocompile[1728];
extern unsigned char vilocompileinverse[1728];
extern unsigned char vilohelp[1728];
extern unsigned char vilohelpinverse[1728];
extern unsigned char viloimageicon[3072];
extern unsigned char vilojam[1728];
extern unsigned char vilojaminverse[1728];
extern unsigned char viloload[1728];
extern unsigned char viloloadinverse[1728];
extern unsigned char vilomake[1728];
extern unsigned char vilomakeinverse[1728];
extern unsigned char vilonew[1728];
extern unsigned char vilonewinverse[1728];
extern unsigned char vilooptions[1728];
extern unsigned char vilooptionsinverse[1728];
extern unsigned char viloprint[1728];
extern unsigned char viloprintinverse[1728];
extern unsigned char vilosave[1728];
extern unsigned char vilosaveas[1728];
extern unsigned char vilosaveasinverse[1728];
extern unsigned char vilosaveinverse[1728];
extern unsigned char vilotextcontrol[1728];
extern unsigned char vilotextcontrolinverse[1728];

#endif // VILO_ICONS_H
