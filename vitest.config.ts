import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    include: ['ui/**/*.test.ts', 'tools/**/*.test.ts', 'scripts/**/*.test.ts'],
    environment: 'node',
    // Speed is measured by the benchmarks; here the limit only ends a hung test, and the suites that
    // work through large documents must not fail on a busy machine.
    testTimeout: 120_000,
    hookTimeout: 120_000,
  },
});
