import { defineConfig } from '@playwright/test';
import hostConfig from './playwright.config';

// The editor's start and end under AddressSanitizer: the host e2e settings, this one file.
export default defineConfig({
  ...hostConfig,
  testMatch: 'memoryChecker.test.ts',
  testIgnore: [],
  outputDir: '../../test-results/memory-checker',
  timeout: 180_000,
});
