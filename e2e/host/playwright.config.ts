import { defineConfig } from '@playwright/test';

// The bridge tests talk WebSocket; Node 20 has its client only behind a flag. Test workers inherit
// this environment.
if (typeof WebSocket === 'undefined') {
  process.env.NODE_OPTIONS = `${process.env.NODE_OPTIONS ?? ''} --experimental-websocket`.trim();
}

// End-to-end tests of the real executable. They need a display (run under xvfb-run) and drive the
// page through WebKitGTK's WebDriver.
export default defineConfig({
  testDir: '.',
  testMatch: '**/*.test.ts',
  // Runs under its own configuration, with the memory-checked build (memoryChecker.config.ts).
  testIgnore: 'memoryChecker.test.ts',
  outputDir: '../../test-results/host',
  forbidOnly: !!process.env.CI,
  // One editor at a time: tests look windows up on the shared display by title.
  workers: 1,
  timeout: 60_000,
});
