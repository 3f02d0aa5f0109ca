import { defineConfig } from '@playwright/test';

// Interface tests in Debian's Chromium against the bundle built for tests (`vite build --mode test`:
// the shipped bundle plus the fake host and the test hook), served by `vite preview`. Playwright
// never downloads a browser here; the flags keep Chromium off a closed network.
export default defineConfig({
  testDir: 'e2e',
  testMatch: '**/*.test.ts',
  testIgnore: 'host/**',
  outputDir: 'test-results/ui',
  forbidOnly: !!process.env.CI,
  use: {
    baseURL: 'http://127.0.0.1:4173',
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
      'exec node_modules/.bin/vite preview --mode test --host 127.0.0.1 --port 4173 --strictPort --bypass-lock',
    url: 'http://127.0.0.1:4173',
    reuseExistingServer: false,
    timeout: 120_000,
  },
});
