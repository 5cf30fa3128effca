#pragma once
// The GUI side of the queue of asynchronous calls (platform/uAsyncCalls): each queued call posts
// one queued invocation to the application object, which runs the oldest call on the GUI thread.
void InstallQtAsyncCalls();
void RemoveQtAsyncCalls();
