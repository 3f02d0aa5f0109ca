// Reads one suite's report and prints "passed failed". A missing or unreadable report means the
// suite did not run to its end: it counts as one failure.
import { readFileSync } from 'node:fs';

const [kind, file] = process.argv.slice(2);

function counts() {
  const text = readFileSync(file, 'utf8');
  if (kind === 'vitest') {
    const report = JSON.parse(text);
    return [report.numPassedTests, report.numFailedTests + (report.success === false && report.numFailedTests === 0 ? 1 : 0)];
  }
  if (kind === 'playwright') {
    const { stats, errors } = JSON.parse(text);
    return [stats.expected + stats.flaky, stats.unexpected + (errors?.length ?? 0)];
  }
  if (kind === 'junit') {
    let passed = 0;
    let failed = 0;
    for (const suite of text.matchAll(/<testsuite\b[^>]*>/g)) {
      const attr = (name) => Number(suite[0].match(new RegExp(`\\b${name}="(\\d+)"`))?.[1] ?? 0);
      const bad = attr('failures') + attr('errors');
      failed += bad;
      passed += attr('tests') - bad - attr('skipped') - attr('disabled');
    }
    return [passed, failed];
  }
  throw new Error(`unknown report kind ${kind}`);
}

try {
  const [passed, failed] = counts();
  console.log(`${passed} ${failed}`);
} catch {
  console.log('0 1');
}
