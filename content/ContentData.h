#pragma once

// The program-wide content objects together: the item map and loader, the
// task maps and loader, and the six dialog directories.

// Empties every map and directory and makes fresh loaders, so each test
// starts clean.
void ResetContent();
