import { boot } from './app/boot';
import { installTestBench } from './app/testBench';
import { shell } from './shell';
import './resources/stylesheet.css';

// Test builds only: the browser tests' fake host and the test hook, in place before anything runs.
if (__ULO_TEST_BUILD__) installTestBench();

// Settle which shell the page runs in before anything renders, so that the
// host's event entry point exists from the start.
shell();

void boot();
