import { defineConfig } from '@playwright/test';
import { createHash } from 'node:crypto';

// Each checkout serves its bundle on a port of its own, so suites of two checkouts never meet.
const port = 4173 + (createHash('sha256').update(import.meta.dirname).digest().readUInt16BE(0) % 800);
const origin = `http://127.0.0.1:${port}`;

// Interface tests in Debian's Chromium against the bundle built for tests (`vite build --mode test`:
// the shipped bundle plus the fake host and the test hook), served by `vite preview`. Playwright
// never downloads a browser here; the flags keep Chromium off a closed network.
export default defineConfig({
  testDir: 'e2e',
  testMatch: '**/*.test.ts',
  testIgnore: 'host/**',
  outputDir: 'test-results/ui',
  forbidOnly: !!process.env.CI,
  // The limit only ends a hung test: tests wait on state, and a busy machine may take long to start a
  // browser and load the bundle.
  timeout: 90_000,
  use: {
    baseURL: origin,
    browserName: 'chromium',
    // Tests that depend on the language set their own.
    locale: 'en-US',
    launchOptions: {
      executablePath: '/usr/bin/chromium',
      args: [
        '--no-sandbox',
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
      ],
    },
  },
  webServer: {
    command:
      'node_modules/.bin/vite build --mode test --logLevel error && ' +
      `exec node_modules/.bin/vite preview --mode test --host 127.0.0.1 --port ${port} --strictPort --bypass-lock`,
    url: origin,
    reuseExistingServer: false,
    timeout: 120_000,
  },
});
