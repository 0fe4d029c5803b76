/*
 * BNodeInfo: the type, preferred application and icons of a node.
 */
#ifndef _NODE_INFO_H
#define _NODE_INFO_H

#include <BeBuild.h>
#include <SupportDefs.h>
#include <Mime.h>
#include <Message.h>
#include <File.h>
#include <Entry.h>

class BNodeInfo;

#endif /* _NODE_INFO_H */
