#pragma once
// The composition root: every page of the program, installed into the main
// window through the page host when the program starts.
namespace tvr {

class PageHost;

void InstallPages(PageHost& host);

}  // namespace tvr
