/** True only in the bundle built for the browser tests (`vite build --mode test`). */
declare const __ULO_TEST_BUILD__: boolean;
