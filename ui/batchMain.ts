import { runBatch } from './io/batchRunner';

// The page of a batch run ("uloeditor -b"): the exports the command line asks for and nothing of
// the editor's interface, so that a run starts without evaluating it.
void runBatch();
